// Pages of a printout: 54 lines to a page, a form feed after each page, no empty line at the top
// of a page; and the printer status test of the PC printer service.
#pragma once

#include <string_view>

#include "files/byte_writer.h"
#include "printer/printer.h"

namespace vx {

constexpr int kLinesPerPage = 54;

// The page being printed.
struct PrinterPage {
  int LinesOnPage = 0;  // lines sent since the last form feed, 0 to 54
};

// Whether the printer on `port` (1-3 for LPT1-LPT3) is ready: its status byte has "selected" and
// none of time-out, I/O error and out of paper. LPT1 is `lpt1`; no other port has a printer.
bool PrinterReady(Printer& lpt1, int port);

// Whether `line` is left out: an empty line read while the page has no line yet.
bool SkipsLine(const PrinterPage& page, std::string_view line);

// Sends `line` with carriage return and line feed and counts it; the 54th line of a page is
// followed by a form feed. A line holding only a form feed is counted like any other.
void SendPrintLine(PrinterPage& page, ByteSink& out, std::string_view line);

// After the last line: a form feed for a page that has lines, so that it is ejected.
void EjectPartialPage(PrinterPage& page, ByteSink& out);

}  // namespace vx
