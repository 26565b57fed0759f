#include "merge/screens/merge_progress_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "screen/memory_backend.h"
#include "support/screen_picture.h"

namespace vx {
namespace {

using test::ScreenIs;

// Keeps every screen the program brings out to the user without waiting for a key.
class PresentRecorder : public MemoryBackend {
 public:
  void Present(const ScreenModel& screen) override { presented.push_back(screen); }
  std::vector<ScreenModel> presented;
};

// The merge never polls the keyboard, so without being brought out the running counts would
// stay unseen on the terminal until the summary.
TEST(MergeProgressScreenTest, BringsTheCountsToTheTerminalWhileTheMergeRuns) {
  PresentRecorder backend;
  ProgramState st(backend);
  MergeProgressScreen progress(st, "C:\\A.IND", "C:\\B.IND", "C:\\C.IND");
  // The three files, each with its count at 0 in column 50.
  ASSERT_EQ(backend.presented.size(), 1u);
  EXPECT_TRUE(ScreenIs(backend.presented[0], R"(



File C:\A.IND             - reading data record #0

File C:\B.IND             - reading data record #0

File C:\C.IND             - writing data record #0

















)"));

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
  EXPECT_TRUE(ScreenIs(backend.presented[1], R"(



File C:\A.IND             - reading data record #512

File C:\B.IND             - reading data record #0

File C:\C.IND             - writing data record #512

















)"));
}

}  // namespace
}  // namespace vx
