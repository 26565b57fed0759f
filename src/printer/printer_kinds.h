// The kinds of printer behind OpenPrinter, and the text a spooler is given.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "printer/printer.h"

namespace vx {

// Appends every byte to the host file `path` (created when missing); always ready. A write that
// finds the disk full cuts the file back to its length before the printout and throws 61.
std::unique_ptr<Printer> MakeFilePrinter(std::string path);
// Writes to the character device `path`, ready when it opens for writing and its port status
// (where the driver answers) reads selected, no error, paper present.
std::unique_ptr<Printer> MakeDevicePrinter(std::string path);
// One job on the CUPS queue `queue` (empty: the default destination), titled `title`.
std::unique_ptr<Printer> MakeCupsPrinter(std::string queue, std::string title);
// Whether CUPS has a default destination; when it has none, `trouble` says why (no default,
// libcups missing).
bool CupsHasDefault(std::string& trouble);

// The bytes of a printout as UTF-8 for a spooler's text filter: bytes below 128 (the controls
// included) unchanged, the upper half of code page 437 as its characters.
std::string TextForSpooler(std::string_view cp437);

}  // namespace vx
