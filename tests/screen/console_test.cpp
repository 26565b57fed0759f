// The text screen services: centring, title bars, legends, line tables, boxes and keys.
#include <gtest/gtest.h>

#include "support/screen_fixture.h"

namespace vx {
namespace {

// Starts on a cleared screen, because the expectations below name only what a test put there: Row
// and Dump drop trailing blanks, so an empty screen dumps as 25 bare line feeds.
class ConsoleTest : public test::ConsoleFixture {
 protected:
  ConsoleTest() { ClearScreen(st); }
};

// The column is (80 - length) / 2 + 1 with the half dropped: 31 characters leave 49, so 24 go to
// the left and the text begins in column 25. A full row of 80 begins in column 1.
TEST_F(ConsoleTest, CenterColumn) {
  EXPECT_EQ(CenterColumn(" Press <Space-Bar> to continue "), 25);
  EXPECT_EQ(CenterColumn("SCRIVO - Part II"), 33);
  EXPECT_EQ(CenterColumn(std::string(31, 'x')), 25);
  EXPECT_EQ(CenterColumn(std::string(80, 'x')), 1);
}

TEST_F(ConsoleTest, PutTextOfNothingChangesNothingAndLongTextWraps) {
  PutText(st, "", 5, 5);
  EXPECT_EQ(Dump(), std::string(25, '\n'));
  // Columns 78 to 80 take "abc" and the rest goes on in column 1 of the next row. The cursor stays
  // where it was, since PutText writes at the place given and not at the cursor.
  PutText(st, "abcdef", 3, 78);
  EXPECT_EQ(Row(3), std::string(77, ' ') + "abc");
  EXPECT_EQ(Row(4), "def");
  EXPECT_EQ(st.screen.cursor_row, 1);
  EXPECT_EQ(st.screen.cursor_col, 1);
}

TEST_F(ConsoleTest, TitleBarForOptionEleven) {
  MoveCursor(st, 1, 1);
  ShowTitleBar(st, "Convert an old .IND file", 11);
  EXPECT_EQ(Row(1),
            "════════════════════╡ Option 11 - CONVERT AN OLD .IND FILE ╞════════════════════");
  EXPECT_TRUE(AttrRun(1, 1, 80, st.scheme.HighlightAttr));
}

// Column 0 asks for right alignment: "short" has 5 characters and begins in column 75, so that it
// ends in 79. Entries count from 1, and those shown are emptied, so a later call does not show
// them again.
TEST_F(ConsoleTest, PutLinesWithColumnZeroEndsEachLineInColumn79) {
  st.LineTable[1] = "short";
  st.LineTable[2] = "a longer line";
  PutLines(st, 4, 0, 2);
  EXPECT_EQ(Row(4), std::string(74, ' ') + "short");
  EXPECT_EQ(Row(5), std::string(66, ' ') + "a longer line");
  EXPECT_TRUE(st.LineTable[1].empty());
  EXPECT_TRUE(st.LineTable[2].empty());
}

TEST_F(ConsoleTest, ProgressBoxShownHighlightedAndRemoved) {
  // The dots lie under the middle row of the box, to show that removal brings back both the text
  // and the attributes it covered.
  PutText(st, std::string(80, '.'), 11, 1);
  ShowProgressBox(st, "Checking files", 1, 10);
  // "║ Checking files ... ║" is 22 wide, centred at column 30.
  EXPECT_EQ(Text(10, 30, 22), "╓────────────────────╖");
  EXPECT_EQ(Text(11, 30, 22), "║ Checking files ... ║");
  EXPECT_EQ(Text(12, 30, 22), "╙────────────────────╜");
  EXPECT_TRUE(AttrRun(11, 30, 51, st.scheme.HighlightAttr));
  EXPECT_EQ(Text(11, 29, 1), ".");
  // Mode 2 removes what mode 1 showed; the text is not needed for that.
  ShowProgressBox(st, "", 2, 10);
  EXPECT_EQ(Row(11), std::string(80, '.'));
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(Attr(11, 30), st.scheme.NormalAttr);
}

// A text of 17 characters gets no box at all. The removal that follows must then leave the screen
// alone, or it would overwrite "kept" with a picture that was never taken.
TEST_F(ConsoleTest, ProgressBoxWithSeventeenCharactersShowsAndRestoresNothing) {
  ShowProgressBox(st, std::string(17, 'x'), 1, 10);
  EXPECT_EQ(Dump(), std::string(25, '\n'));
  PutText(st, "kept", 11, 40);
  ShowProgressBox(st, "", 2, 10);
  EXPECT_EQ(Text(11, 40, 4), "kept");
}

TEST_F(ConsoleTest, ExitLegendThenReleaseLeavesAHighlightedBlankBar) {
  ShowExitLegend(st);
  EXPECT_TRUE(st.ExitArmed);
  EXPECT_EQ(Row(25), std::string(69, ' ') + "│ F10:Exit");
  EXPECT_TRUE(AttrRun(25, 1, 80, st.scheme.HighlightAttr));
  ReleaseBottomLine(st);
  EXPECT_FALSE(st.ExitArmed);
  EXPECT_EQ(Row(25), "");
  EXPECT_TRUE(AttrRun(25, 1, 80, st.scheme.HighlightAttr));
  // Release blanks the text but leaves the bar's attributes as it finds them: highlighted after
  // the legend, normal once ClearBottomLine has run.
  ClearBottomLine(st);
  ReleaseBottomLine(st);
  EXPECT_TRUE(AttrRun(25, 1, 80, st.scheme.NormalAttr));
}

TEST_F(ConsoleTest, BottomMessageAndNotice) {
  ShowBottomMessage(st, "Hello");
  EXPECT_EQ(Row(25), std::string(37, ' ') + "Hello");
  EXPECT_TRUE(AttrRun(25, 1, 80, st.scheme.HighlightAttr));
  MoveCursor(st, 8, 1);
  ShowNotice(st, "Notice");
  // centred at 38, one marker column on each side
  EXPECT_EQ(Text(8, 37, 8), "▌Notice▐");
  EXPECT_EQ(st.screen.cursor_col, 45);
  EXPECT_FALSE(st.screen.cursor_visible);
}

TEST_F(ConsoleTest, ConsoleOutputScrollsTheRegionOnly) {
  PutText(st, "row25", 25, 1);
  // Clearing downward from row 20 stops above the bottom line, as the scrolling does.
  ClearFromRow(st, 20);
  MoveCursor(st, 24, 1);
  PrintText(st, "last");
  // A line end in row 24 moves the region up by one, which takes "last" to row 23 and leaves row
  // 24 free for "next".
  PrintLine(st, "");
  PrintText(st, "next");
  EXPECT_EQ(Row(23), "last");
  EXPECT_EQ(Row(24), "next");
  EXPECT_EQ(Row(25), "row25");
  TabTo(st, 10);
  EXPECT_EQ(st.screen.cursor_col, 10);
  TabTo(st, 5);
  EXPECT_EQ(st.screen.cursor_col, 5);
}

TEST_F(ConsoleTest, ScrollRectTakesTheAttributeOfItsFirstCell) {
  PutAttr(st, "abc", 5, 1, 0x1E);
  PutText(st, "def", 6, 1);
  // The freed row 6 gets 0x1E from cell (5, 1) as it was before the move; read afterwards, that
  // cell would already hold the attribute of "def".
  ScrollRect(st, 5, 1, 6, 80, 1);
  EXPECT_EQ(Row(5), "def");
  EXPECT_EQ(Row(6), "");
  EXPECT_EQ(Attr(6, 1), 0x1E);
}

TEST_F(ConsoleTest, WaitForSpaceBarIgnoresOtherKeys) {
  backend.Key(keys::kEnter);
  backend.Key(keys::kEsc);
  backend.Key(keys::kF10);
  backend.Type(" ");
  MoveCursor(st, 24, 1);
  // Even with the exit armed, F10 does not end this wait: all four keys are taken, and the space
  // bar alone lets it return, with the prompt wiped and the cursor back at its start.
  st.ExitArmed = true;
  bool ended = Run([&] { WaitForSpaceBar(st); });
  EXPECT_FALSE(ended);
  EXPECT_EQ(backend.waits, 4);
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(st.screen.cursor_row, 24);
  EXPECT_EQ(st.screen.cursor_col, 1);
}

TEST_F(ConsoleTest, PromptOfWaitForSpaceBar) {
  MoveCursor(st, 24, 1);
  // No key is queued, so the wait cannot finish and the prompt is still on the screen when Run
  // comes back. Its trailing blank is highlighted too, hence 31 columns, 25 to 55.
  Run([&] { WaitForSpaceBar(st); });
  EXPECT_EQ(Row(24), std::string(24, ' ') + " Press <Space-Bar> to continue");
  EXPECT_TRUE(AttrRun(24, 25, 55, st.scheme.HighlightAttr));
}

TEST_F(ConsoleTest, PollForExitAbortsOnlyWhenArmed) {
  // One F10 serves both polls: the second can abort only because the first left the key pending.
  // The abort also clears the screen, puts up its own message and disarms the exit.
  backend.KeyAhead(keys::kF10);
  PollForExit(st);  // not armed: the key stays pending
  ShowExitLegend(st);
  PutText(st, "work", 5, 1);
  EXPECT_THROW(PollForExit(st), MenuAbort);
  EXPECT_EQ(Row(10), std::string(30, ' ') + "Re-initializing ...");
  EXPECT_EQ(Row(5), "");
  EXPECT_FALSE(st.ExitArmed);
}

// The same key has two meanings: unarmed it is handed to the caller like any other, armed it is
// thrown as MenuAbort and never returned.
TEST_F(ConsoleTest, WaitKeyTurnsF10IntoAbortWhileArmed) {
  backend.Key(keys::kF10);
  backend.Key(keys::kF10);
  EXPECT_EQ(WaitKey(st), keys::kF10);
  ShowExitLegend(st);
  EXPECT_THROW(WaitKey(st), MenuAbort);
}

}  // namespace
}  // namespace vx
