// The running counts of option 8 while it merges, and the summary after it.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/program_state.h"
#include "merge/merge_records.h"

namespace vx {

// Clears rows 2-25 and shows the three files, each with its count of records at 0; then keeps the
// counts up to date as the merge tells them, each on its row as it changes. The merge does not
// look at the keyboard, so the terminal is brought up to date here: when the screen is drawn, and
// a few times a second after.
class MergeProgressScreen : public RunProgress {
 public:
  MergeProgressScreen(ProgramState& st, const std::string& form1, const std::string& form2,
                      const std::string& output_form);
  void Counted(const RunCounts& counts) override;

 private:
  ProgramState& st_;
  RunCounts shown_;  // the counts on the screen
};

// The number of records combined and, when there were any, of problem cases; then the space bar.
void ShowMergeSummary(ProgramState& st, const MergeCounts& counts);

}  // namespace vx
