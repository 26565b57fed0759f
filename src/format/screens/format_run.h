// The steps of option 9 and what they hand on to each other: the two file prompts and checks, the
// settings, the writing of the print file, the report, and the closing view-or-print menu.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/program_state.h"
#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "format/format_settings.h"
#include "format/print_file_writer.h"
#include "indexfile/file_header.h"

namespace vx {

// The title of every screen of the run (the title bar shows it upper-cased).
inline const std::string kFormatRunTitle = "Format sorted index for printing";

// What one run of the option knows; made afresh at every start of the option.
struct FormatRun {
  FormatSettings settings = DefaultFormatSettings();
  SubjectBreakState breaks = kNoSubjectBreak;
  FileHeader header;       // the header of the input, once checked
  std::string input_path;  // full DOS paths
  std::string print_path;
  std::string display_name;  // the print path as the screens show it
  int progress_row = 0;      // the row of the "Record:" label
  PrintFileCounts counts;
};

// The index file (read) and the print file (written), open from the end of the file step until
// the end of the writing.
struct FormatChannels {
  std::optional<ByteReader> in;
  std::optional<ByteWriter> out;
  // Closes both without reporting (a failure is already being reported).
  void Drop() {
    in.reset();
    out.reset();
  }
};

// The print path as shown on screen: whole when it has fewer than 16 characters, otherwise only
// the part after its last "\".
std::string DisplayName(std::string_view print_path);

// The two file prompts, the overwrite warning, then the files opened (the print file emptied) and
// the input's header checked. Any failure from the opening on is reported and ends in
// AbortToMenu; F10 in a prompt or at the warning leaves for the menu.
void AskFormatFiles(ProgramState& st, FormatRun& run, FormatChannels& channels);

// The settings screen under its question. False when the user left it with F10.
bool AskFormatSettings(ProgramState& st, FormatRun& run);

// Writes the print file under the summary, with the record number on screen; closes both files.
// Any failure is reported and ends in AbortToMenu.
void WritePrintFile(ProgramState& st, FormatRun& run, FormatChannels& channels);

// "File ... has been written.", the lines that did not fit, the way to print from disk, then the
// space bar.
void ShowFormatReport(ProgramState& st, const FormatRun& run);

// The closing menu: view the print file, print it (only with a limited width), or F10 back to
// the main menu.
void OfferViewOrPrint(ProgramState& st, const FormatRun& run);

}  // namespace vx
