// The print-file viewer on the memory backend: screens, the legend of row 25, the keys, the
// marker lines, F10 while a screen is read, and the error trap.
#include "viewprint/screens/viewer.h"

#include <cerrno>
#include <string>
#include <vector>

#include "files/host_io.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

using test::ScreenTest;
using test::TempDir;

const std::string kPath = "C:\\BOOK.PRT";
const std::string kEndMarker = "════════════════════[ end-of-file ]════════════════════";
const std::string kNewPageMarker = "════════════════════[ new page ]════════════════════";

// Row 25 put together from its pieces: "Reading file ... │" in columns 2-19 (or only its "│" in
// column 19 once the screen is read), "PgUp = Previous screen" in columns 21-42, and
// "│ PgDn = Next 21 lines │ F10 = Exit  " in columns 44-80, its columns 46-65 blank after the end.
std::string Legend(bool reading, bool pgup, bool pgdn) {
  std::string row = reading ? " Reading file ... │" : std::string(18, ' ') + "│";
  row += ' ';
  row += pgup ? "PgUp = Previous screen" : std::string(22, ' ');
  row += ' ';
  row += pgdn ? "│ PgDn = Next 21 lines │ F10 = Exit" : "│" + std::string(22, ' ') + "│ F10 = Exit";
  return row;  // the two trailing blanks of column 79-80 are dropped as Row() drops them
}

std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

class ViewerTest : public ScreenTest {
 protected:
  ViewerTest() { st.drives.Map('C', dir.path()); }
  ~ViewerTest() override { ResetHost(); }

  void WriteFile(const std::string& bytes) { dir.Write("BOOK.PRT", bytes); }
  bool View() {
    return Run([&] { ViewPrintFile(st, kPath); });
  }
  // Rows 1-24 hold "Line from" .. "Line to" from row `first`, the end marker on `end_row` (0:
  // none), and blanks elsewhere.
  void ExpectScreen(int first, int from, int to, int end_row) {
    for (int r = 1; r <= 24; ++r) {
      std::string want;
      const int n = from + (r - first);
      if (r >= first && n <= to) want = "Line " + std::to_string(n);
      if (r == end_row) want = kEndMarker;
      EXPECT_EQ(Row(r), want) << "row " << r;
    }
  }

  TempDir dir;
};

TEST_F(ViewerTest, EmptyFileShowsOneScreenWithTheEndMarker) {
  WriteFile("");
  backend.Key(keys::kPgDn);
  backend.Key(keys::kPgUp);
  EXPECT_TRUE(View());
  ExpectScreen(1, 1, 0, 1);
  EXPECT_EQ(Row(25), Legend(false, false, false));
  EXPECT_TRUE(AttrRun(25, 1, 80, st.scheme.HighlightAttr));
  EXPECT_TRUE(AttrRun(1, 1, 80, st.scheme.NormalAttr));
}

TEST_F(ViewerTest, ScreenOfExactly23LinesLeavesTheEndToTheNextScreen) {
  WriteFile(Lines(1, 23));
  EXPECT_TRUE(View());
  ExpectScreen(1, 1, 23, 0);
  EXPECT_EQ(Row(25), Legend(false, false, true));
}

TEST_F(ViewerTest, NextScreenRepeatsTwoLinesAndEndsWithTheMarker) {
  WriteFile(Lines(1, 23));
  backend.Key(keys::kPgDn);
  EXPECT_TRUE(View());
  ExpectScreen(1, 22, 23, 3);
  EXPECT_EQ(Row(25), Legend(false, true, false));
}

// PgUp/PgDn and the character keys 9/3 move the same way through three screens of a 50-line file.
class ViewerKeysTest : public ViewerTest,
                       public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(ViewerKeysTest, GoesBackOneScreenOnlyAndReadsOnOnlyFromTheCurrentScreen) {
  const auto [up, down] = GetParam();
  WriteFile(Lines(1, 50));
  backend.record = true;
  // first screen, PgUp does nothing
  backend.Key(up);
  // second screen
  backend.Key(down);
  // previous screen, a second PgUp does nothing
  backend.Key(up);
  backend.Key(up);
  // back to the current (second) screen, then the third screen with the end
  backend.Key(down);
  backend.Key(down);
  // after the end PgDn does nothing; PgUp goes back, PgDn returns
  backend.Key(down);
  backend.Key(up);
  backend.Key(down);
  EXPECT_TRUE(View());
  ASSERT_EQ(backend.seen.size(), 10u);

  struct Want {
    int first_line;  // the file line on row 1
    int lines;       // how many lines of the file the screen shows
    int end_row;
    std::string legend;
  };
  const std::vector<Want> want = {
      {1, 23, 0, Legend(false, false, true)},   // first screen
      {1, 23, 0, Legend(false, false, true)},   // PgUp did nothing
      {22, 23, 0, Legend(false, true, true)},   // second screen: lines 22-44
      {1, 23, 0, Legend(false, false, true)},   // previous screen
      {1, 23, 0, Legend(false, false, true)},   // second PgUp did nothing
      {22, 23, 0, Legend(false, true, true)},   // current screen again, nothing read
      {43, 8, 9, Legend(false, true, false)},   // third screen: 43-50 and the end marker
      {43, 8, 9, Legend(false, true, false)},   // PgDn after the end did nothing
      {22, 23, 0, Legend(false, false, true)},  // previous screen shows the PgDn legend again
      {43, 8, 9, Legend(false, true, false)},   // current screen again
  };
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("screen at wait " + std::to_string(i + 1));
    const ScreenModel& s = backend.seen[i];
    for (int r = 1; r <= 24; ++r) {
      std::string line;
      if (r <= want[i].lines) line = "Line " + std::to_string(want[i].first_line + r - 1);
      if (r == want[i].end_row) line = kEndMarker;
      EXPECT_EQ(RowUtf8(s, r), line) << "row " << r;
    }
    EXPECT_EQ(RowUtf8(s, 25), want[i].legend);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewerKeysTest,
                         ::testing::Values(std::pair{keys::kPgUp, keys::kPgDn},
                                           std::pair{std::string("9"), std::string("3")}));

TEST_F(ViewerTest, FormFeedLineIsTheNewPageMarkerAndAFormFeedInTextItsGlyph) {
  WriteFile(
      "A\r\n\x0c\r\nB\x0c"
      "C\r\n\x0c\x0c\r\n");
  EXPECT_TRUE(View());
  EXPECT_EQ(Row(1), "A");
  EXPECT_EQ(Row(2), kNewPageMarker);
  EXPECT_EQ(Row(3), "B♀C");
  EXPECT_EQ(st.screen.At(3, 2).ch, 0x0C);
  EXPECT_EQ(Row(4), "♀♀");
  EXPECT_EQ(Row(5), kEndMarker);
}

TEST_F(ViewerTest, LongLineIsCutAtColumn80) {
  const std::string first(79, 'a');
  WriteFile(first + "bc" + std::string(5000, 'd') + "\r\nnext\n");
  EXPECT_TRUE(View());
  EXPECT_EQ(Row(1), first + "b");
  EXPECT_EQ(Row(2), "next");
  EXPECT_EQ(Row(3), kEndMarker);
}

TEST_F(ViewerTest, KeyPressedWhileAScreenIsReadIsLost) {
  WriteFile(Lines(1, 30));
  backend.Key(keys::kPgDn);
  backend.KeyAhead(keys::kPgUp);  // polled while the second screen is read
  EXPECT_TRUE(View());
  ExpectScreen(1, 22, 30, 10);
}

TEST_F(ViewerTest, F10WhileAScreenIsReadLeavesAtOnce) {
  WriteFile(Lines(1, 60));
  backend.Key(keys::kPgDn);
  for (int i = 0; i < 5; ++i) backend.KeyAhead("x");
  backend.KeyAhead(keys::kF10);
  backend.Key(keys::kPgDn);  // never read: the viewer has gone
  EXPECT_FALSE(View());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(st.LineTable[i], "") << "line " << i;
}

TEST_F(ViewerTest, F10OnAScreenLeavesWithTheScreenClearedAndTheBufferEmpty) {
  WriteFile(Lines(1, 30));
  backend.Key(keys::kF10);
  st.ExitArmed = true;  // as the format run's closing menu leaves it
  EXPECT_FALSE(View());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(st.LineTable[i], "") << "line " << i;
}

// The legend while a screen is being read, seen from the keyboard polls of the reading loop.
class PollWatchingBackend : public MemoryBackend {
 public:
  std::string PollKey(const ScreenModel& screen) override {
    legends.push_back(RowUtf8(screen, 25));
    return MemoryBackend::PollKey(screen);
  }
  std::vector<std::string> legends;
};

TEST(ViewerLegendTest, ReadingLegendShowsWhileAScreenIsRead) {
  TempDir dir;
  dir.Write("BOOK.PRT", Lines(1, 30));
  PollWatchingBackend backend;
  ProgramState st(backend);
  st.drives.Map('C', dir.path());
  backend.Key(keys::kPgDn);
  backend.Key(keys::kPgDn);
  try {
    ViewPrintFile(st, kPath);
  } catch (const ScriptEnded&) {
  }
  // 23 polls for the first screen, 8 for the second (lines 24-30 and the end marker)
  ASSERT_EQ(backend.legends.size(), 31u);
  EXPECT_EQ(backend.legends[0], Legend(true, false, true));
  EXPECT_EQ(backend.legends[22], Legend(true, false, true));
  // the second screen is read under the same legend: PgUp appears only once it is shown
  EXPECT_EQ(backend.legends[23], Legend(true, false, true));
  EXPECT_EQ(RowUtf8(st.screen, 25), Legend(false, true, false));
}

TEST_F(ViewerTest, MissingFileIsReportedAndTheViewerReturns) {
  backend.record = true;
  backend.Type(" ");
  EXPECT_FALSE(View());
  ASSERT_EQ(backend.seen.size(), 1u);
  EXPECT_EQ(RowUtf8(backend.seen[0], 22),
            "║ File C:\\BOOK.PRT not found" + std::string(51, ' ') + "║");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
}

TEST_F(ViewerTest, ReadFailureIsReportedAndTheViewerStartsAgainAtTheTop) {
  WriteFile(Lines(1, 30));
  // The second read of the file (after the buffer holding all 30 lines) fails once.
  static int reads;
  reads = 0;
  Host().read = [](int fd, void* buf, size_t n) -> ssize_t {
    if (++reads == 2) {
      errno = EIO;
      return -1;
    }
    return ::read(fd, buf, n);
  };
  backend.record = true;
  backend.Key(keys::kPgDn);  // reads on and fails
  backend.Type(" ");         // closes the report
  EXPECT_TRUE(View());
  ASSERT_EQ(backend.seen.size(), 3u);
  EXPECT_EQ(RowUtf8(backend.seen[1], 22), "║ Disk Media Error" + std::string(61, ' ') + "║");
  ExpectScreen(1, 1, 23, 0);
  EXPECT_EQ(Row(25), Legend(false, false, true));
}

}  // namespace
}  // namespace vx
