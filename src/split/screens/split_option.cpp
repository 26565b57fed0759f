// Option 10 from start to end, and its restart after an error report.
#include "split/screens/split_option.h"

#include "dialogs/error_trap.h"
#include "files/failure.h"
#include "split/screens/split_run.h"

namespace vx {
namespace {

// One run of the option from its first screen; failures leave it as Failure, the files closed.
void SplitOnce(ProgramState& st) {
  SplitRun run;
  AskSplitFiles(st, run);
  ByteReader in = OpenSplitInput(st, run);
  AskSplitRule(st, run);
  const SplitCounts counts = WriteSplitParts(st, run, in);
  in.Close();
  ShowSplitSummary(st, run, counts);
}

}  // namespace

void RunSplitOption(ProgramState& st) {
  st.CurrentOption = 10;
  for (;;) {
    try {
      SplitOnce(st);
      return;
    } catch (const Failure& failure) {
      // After the report the option starts again, unless the report leaves for the menu.
      ReportFailure(st, failure);
    }
  }
}

}  // namespace vx
