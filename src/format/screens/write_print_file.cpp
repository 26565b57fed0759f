// Option 9's writing step: the "Record:" counter under the settings summary, the print file
// streamed from the index under the run's second error trap, and both files closed.
#include <string>

#include "dialogs/error_trap.h"
#include "dialogs/unfinished_output.h"
#include "files/failure.h"
#include "format/screens/format_run.h"
#include "format/screens/record_progress_display.h"

namespace vx {

void WritePrintFile(ProgramState& st, FormatRun& run, FormatChannels& channels) {
  PrintText(st, "Record:");
  run.progress_row = CursorRow(st);
  PrintLine(st, "");
  PrintLine(st, "");
  RecordProgressDisplay progress(st, run.progress_row);
  try {
    MoveCursor(st, run.progress_row + 2, 1);
    PrintText(st, "Writing file " + run.display_name + " ...");
    RefreshDisplay(st);
    run.counts = WritePrintFileBody(*channels.in, run.settings, run.breaks, st.FoldTable,
                                    *channels.out, progress);
    progress.Draw();
    channels.in->Close();
    channels.out->Close();  // the last buffer goes out here, so a full disk is still reported
    FinishOutput(st);
  } catch (const Failure& failure) {
    progress.Draw();
    channels.Drop();
    ReportFailure(st, failure);
    AbortToMenu(st);
  }
  channels.Drop();
}

}  // namespace vx
