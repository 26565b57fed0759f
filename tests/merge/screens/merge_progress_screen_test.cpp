#include "merge/screens/merge_progress_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "screen/memory_backend.h"

namespace vx {
namespace {

// Keeps every screen the program brings out to the user without waiting for a key.
class PresentRecorder : public MemoryBackend {
 public:
  void Present(const ScreenModel& screen) override { presented.push_back(screen); }
  std::vector<ScreenModel> presented;
};

std::string CountRow(const std::string& file, const std::string& what) {
  std::string row(80, ' ');
  row.replace(0, 5 + file.size(), "File " + file);
  row.replace(26, what.size(), what);
  return row;
}

// The merge never polls the keyboard, so without being brought out the running counts would
// stay unseen on the terminal until the summary.
TEST(MergeProgressScreenTest, BringsTheCountsToTheTerminalWhileTheMergeRuns) {
  PresentRecorder backend;
  ProgramState st(backend);
  MergeProgressScreen progress(st, "C:\\A.IND", "C:\\B.IND", "C:\\C.IND");
  ASSERT_EQ(backend.presented.size(), 1u);
  EXPECT_EQ(RowBytes(backend.presented[0], 4), CountRow("C:\\A.IND", "- reading data record #0"));
  EXPECT_EQ(RowBytes(backend.presented[0], 6), CountRow("C:\\B.IND", "- reading data record #0"));
  EXPECT_EQ(RowBytes(backend.presented[0], 8), CountRow("C:\\C.IND", "- writing data record #0"));

  // Some time later, a long run of records brings the screen out again with its counts.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  RunCounts counts;
  for (std::uint64_t n = 1; n <= 700; ++n) {
    counts.Read1 = n;
    progress.Counted(counts);
    counts.Written = n;
    progress.Counted(counts);
  }
  ASSERT_EQ(backend.presented.size(), 2u);
  EXPECT_EQ(RowBytes(backend.presented[1], 4), CountRow("C:\\A.IND", "- reading data record #512"));
  EXPECT_EQ(RowBytes(backend.presented[1], 8), CountRow("C:\\C.IND", "- writing data record #512"));
}

}  // namespace
}  // namespace vx
