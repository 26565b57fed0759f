// The merge screen of option 8: the files with their running counts, and the summary.
#include "merge/merge_progress_screen.h"

#include "indexfile/text_ops.h"

namespace vx {
namespace {

// The label starts at column 27 and has 23 characters up to and including its "#", so the number
// begins at 27 + 23 = 50.
constexpr int kCountColumn = 50;
constexpr int kRowFile1 = 4;
constexpr int kRowFile2 = 6;
constexpr int kRowOutput = 8;
// The clock is looked at once in so many count updates; the screen goes out at most this often.
constexpr std::uint64_t kUpdatesBetweenClockLooks = 1024;
constexpr auto kPresentInterval = std::chrono::milliseconds(100);

// Overwrites from the first digit without erasing; this suffices while counts only grow, as no
// number is then shorter than the one before.
void PutCount(ProgramState& st, int row, std::uint64_t count) {
  PutText(st, NumberText(static_cast<long long>(count)), row, kCountColumn);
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
  // Shows the zero counts at once; the interval to the next display is measured from here.
  st.backend->Present(st.screen);
  last_present_ = std::chrono::steady_clock::now();
}

// Any file number other than 1 goes to the second file's row.
void MergeProgressScreen::RecordsRead(int file, std::uint64_t count) {
  PutCount(st_, file == 1 ? kRowFile1 : kRowFile2, count);
  Updated();
}

void MergeProgressScreen::RecordsWritten(std::uint64_t count) {
  PutCount(st_, kRowOutput, count);
  Updated();
}

// Reads and writes of both files share one update counter. The new count is already in the screen
// buffer, so an early return only delays its display. When a look at the clock comes too soon, the
// next one follows 1024 updates later.
void MergeProgressScreen::Updated() {
  if (++updates_ % kUpdatesBetweenClockLooks != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_present_ < kPresentInterval) return;
  last_present_ = now;
  st_.backend->Present(st_.screen);
}

void ShowMergeSummary(ProgramState& st, const MergeCounts& counts) {
  // Read minus written: 100 and 50 records read with 145 written show 5.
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
