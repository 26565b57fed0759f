// The record number shown while the print file is written.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "format/layout_engine.h"
#include "format/screens/record_progress_display.h"
#include "support/screen_test.h"

namespace vx {
namespace {

class RecordProgressTest : public test::ScreenTest {};

TEST_F(RecordProgressTest, NumberBeginsInColumn37PaddedTo16) {
  RecordProgressDisplay show(st, 13);
  RunCounts counts;
  counts.Read1 = 7;
  show.Counted(counts);
  show.Draw();
  EXPECT_EQ(Text(13, 36, 18), "▌7               ▐");
  counts.Read1 = 123456;
  show.Counted(counts);  // a longer number overwrites the shorter one completely
  show.Draw();
  EXPECT_EQ(Text(13, 36, 18), "▌123456          ▐");
  EXPECT_TRUE(AttrRun(13, 36, 53, st.scheme.HighlightAttr));
  EXPECT_EQ(Row(12), "");
  EXPECT_EQ(Row(14), "");
}

// The number is drawn only when the display is brought up to date, and then it is the number of
// the last record counted.
TEST_F(RecordProgressTest, TheDisplayShowsTheLastRecordCountedWhenItIsShown) {
  RecordProgressDisplay show(st, 13);
  RefreshDisplay(st);
  RunCounts counts;
  std::vector<std::pair<std::uint64_t, std::string>> shown;
  backend.on_present = [&](const ScreenModel&) {
    shown.emplace_back(counts.Read1, Text(13, 37, 5));
  };
  for (counts.Read1 = 1; counts.Read1 <= 3000; ++counts.Read1) show.Counted(counts);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), (std::pair<std::uint64_t, std::string>(1024, "1024 ")));
  for (const auto& [count, text] : shown) EXPECT_EQ(text, RecordProgressText(count).substr(0, 5));
}

}  // namespace
}  // namespace vx
