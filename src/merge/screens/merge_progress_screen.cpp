// The merge screen of option 8: the files with their running counts, and the summary.
#include "merge/screens/merge_progress_screen.h"

#include "indexfile/text_ops.h"

namespace vx {
namespace {

constexpr int kCountColumn = 50;
constexpr int kRowFile1 = 4;
constexpr int kRowFile2 = 6;
constexpr int kRowOutput = 8;

void ShowCount(ProgramState& st, int row, std::uint64_t count) {
  PutText(st, NumberText(static_cast<long long>(count)), row, kCountColumn);
  RefreshDisplayNowAndThen(st);
}

}  // namespace

MergeProgressScreen::MergeProgressScreen(ProgramState& st, const std::string& form1,
                                         const std::string& form2, const std::string& output_form)
    : st_(st) {
  SetScrollRegion(st, 2, 25);
  ClearScrollRegion(st);
  SetScrollRegion(st, 1, 24);
  const std::pair<int, const std::string*> inputs[] = {{kRowFile1, &form1}, {kRowFile2, &form2}};
  for (const auto& [row, form] : inputs) {
    PutText(st, "File " + *form, row, 1);
    PutText(st, "- reading data record #0", row, 27);
  }
  PutText(st, "File " + output_form, kRowOutput, 1);
  PutText(st, "- writing data record #0", kRowOutput, 27);
  // The merge never polls the keyboard: the counts are brought to the display as they grow.
  RefreshDisplay(st);
}

// Only the count that changed goes over the one shown on its row.
void MergeProgressScreen::Counted(const RunCounts& counts) {
  if (counts.Read1 != shown_.Read1) ShowCount(st_, kRowFile1, counts.Read1);
  if (counts.Read2 != shown_.Read2) ShowCount(st_, kRowFile2, counts.Read2);
  if (counts.Written != shown_.Written) ShowCount(st_, kRowOutput, counts.Written);
  shown_ = counts;
}

void ShowMergeSummary(ProgramState& st, const MergeCounts& counts) {
  PutText(
      st,
      "Number of combined data records: " + NumberText(static_cast<long long>(counts.Combined())),
      10, 1);
  if (counts.Problems != 0)
    PutText(st,
            "Number of problem cases (marked by \"###\"): " +
                NumberText(static_cast<long long>(counts.Problems)),
            12, 1);
  MoveCursor(st, 15, 1);
  WaitForSpaceBar(st);
}

}  // namespace vx
