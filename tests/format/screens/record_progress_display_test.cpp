// The record number shown while the print file is written.
#include <gtest/gtest.h>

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
  EXPECT_EQ(Text(13, 36, 18), "▌7               ▐");
  counts.Read1 = 123456;
  show.Counted(counts);  // a longer number overwrites the shorter one completely
  EXPECT_EQ(Text(13, 36, 18), "▌123456          ▐");
  EXPECT_TRUE(AttrRun(13, 36, 53, st.scheme.HighlightAttr));
  EXPECT_EQ(Row(12), "");
  EXPECT_EQ(Row(14), "");
}

}  // namespace
}  // namespace vx
