// Option 9's writing step: the "Record:" counter under the settings summary, the print file
// streamed from the index under the run's second error trap, and both files closed.
#include <string>

#include "dialogs/error_trap.h"
#include "files/failure.h"
#include "format/screens/format_run.h"
#include "format/screens/record_progress_display.h"

namespace vx {
namespace {

// The writing does not look at the keyboard: the record number is brought to the display as it
// grows. It is drawn only when the display is about to be brought up to date, and by
// ShowLastRecord when the writing ends or fails, so that the screen shows the same numbers at
// the same moments as when every number is drawn, at no cost for the records in between.
struct ScreenProgress {
  ProgramState& st;
  RecordProgress shown;
  std::int64_t last = 0;
  std::int64_t drawn = 0;

  void operator()(std::int64_t record_number) {
    last = record_number;
    if ((st.refresh.calls + 1) % 1024 == 0) Draw();  // RefreshDisplayNowAndThen may show it now
    RefreshDisplayNowAndThen(st);
  }
  void Draw() {
    if (last == drawn) return;
    shown(last);
    drawn = last;
  }
};

}  // namespace

void WritePrintFile(ProgramState& st, FormatRun& run, FormatChannels& channels) {
  PrintText(st, "Record:");
  run.progress_row = CursorRow(st);
  PrintLine(st, "");
  PrintLine(st, "");
  ScreenProgress progress{st, RecordProgressOnScreen(st, run.progress_row)};
  try {
    MoveCursor(st, run.progress_row + 2, 1);
    PrintText(st, "Writing file " + run.display_name + " ...");
    RefreshDisplay(st);
    run.counts = WritePrintFileBody(*channels.in, run.settings, run.breaks, st.FoldTable,
                                    *channels.out, [&progress](std::int64_t n) { progress(n); });
    progress.Draw();
    channels.in->Close();
    channels.out->Close();  // the last buffer goes out here, so a full disk is still reported
  } catch (const Failure& failure) {
    progress.Draw();
    channels.Drop();
    ReportFailure(st, failure);
    AbortToMenu(st);
  }
  channels.Drop();
}

}  // namespace vx
