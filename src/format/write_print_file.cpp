// Option 9's writing step: the "Record:" counter under the settings summary, the print file
// streamed from the index under the run's second error trap, and both files closed.
#include <chrono>
#include <string>

#include "format/format_run.h"
#include "format/record_progress_display.h"
#include "platform/failure.h"
#include "shell/error_trap.h"

namespace vx {
namespace {

// The writing does not look at the keyboard, so the terminal would show nothing until the end;
// the screen is brought up to date a few times a second instead.
constexpr std::int64_t kRecordsBetweenClockLooks = 1024;
constexpr auto kPresentInterval = std::chrono::milliseconds(100);

RecordProgress ProgressOnScreen(ProgramState& st, int row) {
  return [&st, shown = RecordProgressOnScreen(st, row),
          last = std::chrono::steady_clock::now()](std::int64_t record_number) mutable {
    shown(record_number);
    if (record_number % kRecordsBetweenClockLooks != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last < kPresentInterval) return;
    last = now;
    st.backend->Present(st.screen);
  };
}

}  // namespace

void WritePrintFile(ProgramState& st, FormatRun& run, FormatChannels& channels) {
  PrintText(st, "Record:");
  run.progress_row = CursorRow(st);
  PrintLine(st, "");
  PrintLine(st, "");
  try {
    MoveCursor(st, run.progress_row + 2, 1);
    PrintText(st, "Writing file " + run.display_name + " ...");
    st.backend->Present(st.screen);
    run.counts = WritePrintFileBody(*channels.in, run.settings, run.breaks, st.FoldTable,
                                    *channels.out, ProgressOnScreen(st, run.progress_row));
    channels.in->Close();
    channels.out->Close();  // the last buffer goes out here, so a full disk is still reported
  } catch (const Failure& failure) {
    channels.Drop();
    ReportFailure(st, failure);
    AbortToMenu(st);
  }
  channels.Drop();
}

}  // namespace vx
