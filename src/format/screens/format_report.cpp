// Option 9's report once the print file is written: the file named, the paragraphs that had to be
// cut inside a word, and how to print the file from disk.
#include <algorithm>
#include <string>

#include "format/screens/format_run.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

// A number with one blank on each side.
std::string Spaced(long long n) {
  std::string text(1, ' ');
  text += NumberText(n);
  text += ' ';
  return text;
}

}  // namespace

void ShowFormatReport(ProgramState& st, const FormatRun& run) {
  const int row = run.progress_row + 2;
  MoveCursor(st, row, 1);
  PrintText(st, "File " + run.display_name + " has been written.");
  SetScrollRegion(st, 2, 24);
  MoveCursor(st, row, 1);
  PrintLine(st, "");
  PrintLine(st, "");

  if (run.counts.FlaggedLines > 0) {
    Beep(st);
    PrintLine(st, Spaced(run.counts.FlaggedLines) +
                      "line(s) did not fit within the allotted line length of" +
                      Spaced(run.settings.CharsPerLine) + "characters.");
    PrintLine(st, " These records have been flagged with three sharps [###].");
    PrintLine(st, "");
  }
  PrintLine(st, "This formatted file may be edited with a word-processor, or printed-from-disk:");
  MoveCursor(st, CursorRow(st), 4);
  PrintLine(st, ">COPY  " + run.display_name + "  LPT1:");

  MoveCursor(st, std::min(CursorRow(st) + 3, 24), 1);
  WaitForSpaceBar(st);
}

}  // namespace vx
