// Option 9 from start to end, and the settings step between the files and the writing.
#include "format/screens/format_option.h"

#include "format/screens/format_run.h"
#include "format/screens/frmtparm.h"

namespace vx {

std::string DisplayName(std::string_view print_path) {
  if (print_path.size() < 16) return std::string(print_path);
  const auto last = print_path.rfind('\\');
  return std::string(last == std::string_view::npos ? print_path : print_path.substr(last + 1));
}

bool AskFormatSettings(ProgramState& st, FormatRun& run) {
  ClearWorkArea(st, kFormatRunTitle, 9);
  run.display_name = DisplayName(run.print_path);
  MoveCursor(st, 3, 4);
  PrintLine(st, "Do you want to use the current settings highlighted below?");
  const bool cancelled = EditFormatSettings(st, run.header.FileStatus, run.settings, run.breaks);
  return !cancelled;
}

void RunFormatOption(ProgramState& st) {
  st.CurrentOption = 9;
  FormatRun run;
  {
    FormatChannels channels;
    AskFormatFiles(st, run, channels);
    // Left with F10: the files close here, the print file stays on disk, empty.
    if (!AskFormatSettings(st, run)) return;
    WritePrintFile(st, run, channels);
  }
  ShowFormatReport(st, run);
  OfferViewOrPrint(st, run);
}

}  // namespace vx
