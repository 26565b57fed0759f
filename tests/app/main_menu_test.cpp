// The start-up and the main menu driven through key scripts on the memory backend.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "support/screen_test.h"

namespace vx {
namespace {

using test::ScreenTest;

class MainMenuTest : public ScreenTest {
 protected:
  // Starts the program with `words` on the command line and runs it until the script ends.
  void Start(const std::string& words) {
    st.options.words = words;
    ran_out = Run([&] { StartUp(st); });
  }
  bool ran_out = false;
};

const char* const kTitle =
    "═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════";

TEST_F(MainMenuTest, MonochromePresetMenuRowByRow) {
  Start("white");
  ASSERT_TRUE(ran_out);
  EXPECT_EQ(Row(1), kTitle);
  EXPECT_TRUE(AttrRun(1, 1, 80, 0x70));
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(3), std::string(32, ' ') + "SCRIVO - Part II");
  EXPECT_EQ(Row(5), std::string(12, ' ') + "Choose one of the following:");
  EXPECT_EQ(Row(7), std::string(20, ' ') + " 0 = Black on white");
  EXPECT_EQ(Row(8), std::string(20, ' ') + " 7 = Exit to DOS");
  EXPECT_EQ(Row(9), std::string(20, ' ') + " 8 = Merge two sorted .IND files");
  EXPECT_EQ(Row(10), std::string(20, ' ') + " 9 = Format an oversized .IND file for printing");
  EXPECT_EQ(Row(11), std::string(20, ' ') + "10 = Split an oversized .IND file");
  EXPECT_EQ(Row(12), std::string(20, ' ') + "11 = Convert old .IND file to current format");
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
  EXPECT_TRUE(AttrRun(3, 1, 80, 0x07));
  EXPECT_EQ(st.screen.cursor_row, 14);
  EXPECT_EQ(st.screen.cursor_col, 21);
  EXPECT_TRUE(st.screen.cursor_visible);
  EXPECT_EQ(st.scheme.MonitorKind, kMonochromeOnColor);
  EXPECT_EQ(st.screen.cursor_start, 6);
  EXPECT_EQ(st.screen.cursor_end, 7);
}

TEST_F(MainMenuTest, ToggleRedrawsBlackOnWhiteAndBack) {
  backend.Type("0");
  Start("WHITE");
  EXPECT_EQ(Row(7), std::string(20, ' ') + " 0 = White on black");
  EXPECT_TRUE(AttrRun(1, 1, 80, 0x07));
  EXPECT_TRUE(AttrRun(7, 1, 80, 0x70));
  EXPECT_EQ(st.scheme.NormalAttr, 0x70);
  EXPECT_EQ(st.scheme.Foreground, 0);
  EXPECT_EQ(st.scheme.Background, 7);

  MemoryBackend again;
  ProgramState st2(again);
  again.Type("00");
  st2.options.words = "white";
  try {
    StartUp(st2);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(RowUtf8(st2.screen, 7), std::string(20, ' ') + " 0 = Black on white");
  EXPECT_EQ(st2.scheme.NormalAttr, 0x07);
  EXPECT_EQ(st2.scheme.HighlightAttr, 0x70);
}

TEST_F(MainMenuTest, ColourPresetHasNoToggleAndTheShorterNotice) {
  backend.Type("0");
  Start("rgb");
  EXPECT_EQ(st.scheme.MonitorKind, kFullColor);
  EXPECT_FALSE(st.screen.blinking);
  EXPECT_EQ(Row(7), "");
  EXPECT_EQ(Row(8), std::string(20, ' ') + " 7 = Exit to DOS");
  EXPECT_TRUE(AttrRun(1, 1, 80, 0x17));
  EXPECT_TRUE(AttrRun(8, 1, 80, 0x70));
  // "0" is invalid here: the notice without "0 or ", blank marks, highlighted.
  const std::string notice = " Invalid response.  Choose 7 - 11 ";
  int col = CenterColumn(notice) - 1;
  EXPECT_EQ(Text(16, col, notice.size() + 2), " " + notice + " ");
  EXPECT_TRUE(AttrRun(16, col, col + notice.size() + 1, 0x17));
  EXPECT_EQ(backend.beeps, 1);
}

TEST_F(MainMenuTest, CommandLineWordsChooseTheScheme) {
  struct Case {
    const char* words;
    int kind;
    unsigned char normal;
  } cases[] = {
      {"/whitest", kMonochromeOnColor, 0x07},
      {"black", kMonochromeOnColor, 0x70},
      {"x COLOR", kFullColor, 0x70},
      {"BLACK COLOR", kMonochromeOnColor, 0x70},
      {"  Color black", kMonochromeOnColor, 0x70},
      {"rgbWHITE", kMonochromeOnColor, 0x07},
  };
  for (const Case& c : cases) {
    MemoryBackend b;
    ProgramState s(b);
    s.options.words = c.words;
    try {
      StartUp(s);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(s.scheme.MonitorKind, c.kind) << c.words;
    EXPECT_EQ(s.scheme.NormalAttr, c.normal) << c.words;
    EXPECT_EQ(RowUtf8(s.screen, 1), kTitle) << c.words;
  }
}

TEST_F(MainMenuTest, MonitorQuestionTakesOnlyFOrM) {
  backend.Key(keys::kF10);
  backend.Type("x");
  Start("");
  EXPECT_EQ(Row(10), std::string(19, ' ') + "This is a (choose one):");
  EXPECT_EQ(Row(11), std::string(24, ' ') + "F = Full-color monitor");
  EXPECT_EQ(Row(12), std::string(24, ' ') + "M = Monochrome monitor");
  EXPECT_FALSE(st.screen.cursor_visible);

  for (auto [key, kind] : {std::pair{"f", kFullColor}, std::pair{"M", kMonochromeOnColor}}) {
    MemoryBackend b;
    ProgramState s(b);
    b.Type(key);
    try {
      StartUp(s);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(s.scheme.MonitorKind, kind) << key;
    EXPECT_EQ(RowUtf8(s.screen, 14), std::string(12, ' ') + "Choice:");
  }
}

TEST_F(MainMenuTest, MonochromeAdapterNeverAsksAndIgnoresColor) {
  backend.color = false;
  Start("COLOR");
  EXPECT_EQ(st.scheme.MonitorKind, kMonochromeAdapter);
  EXPECT_EQ(Row(1), kTitle);
  EXPECT_EQ(st.screen.cursor_start, 12);
  EXPECT_EQ(st.screen.cursor_end, 13);

  MemoryBackend b;
  b.color = false;
  ProgramState s(b);
  s.options.words = "black";
  try {
    StartUp(s);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(s.scheme.NormalAttr, 0x70);
}

TEST_F(MainMenuTest, OneThenTwoErasesTheEchoAndStartsOver) {
  backend.Type("1");
  Start("white");
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice: 1");
  EXPECT_EQ(st.screen.cursor_col, 22);

  MemoryBackend b;
  ProgramState s(b);
  s.options.words = "white";
  b.Type("12");
  try {
    StartUp(s);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(RowUtf8(s.screen, 14), std::string(12, ' ') + "Choice:");
  const std::string notice = " Invalid response.  Choose 0 or 7 - 11 ";
  int col = CenterColumn(notice) - 1;
  EXPECT_EQ(RowUtf8(s.screen, 16), std::string(col - 1, ' ') + "▌" + notice + "▐");
  EXPECT_EQ(s.screen.At(16, col).attr, 0x70);
  EXPECT_EQ(s.screen.cursor_row, 14);
  EXPECT_EQ(s.screen.cursor_col, 21);
  EXPECT_EQ(b.beeps, 1);
}

TEST_F(MainMenuTest, TypeAheadIsDiscardedButTheSecondDigitIsTaken) {
  backend.KeyAhead("5");
  backend.Type("1");
  backend.KeyAhead("1");
  std::vector<std::string> titles;
  backend.on_wait = [&](const ScreenModel& s) { titles.push_back(RowUtf8(s, 1)); };
  Start("white");
  // "5" was pending before the menu was ready and is gone (no invalid-response beep); the "1"
  // already pending after the echo is the second digit, so option 11 runs.
  EXPECT_EQ(backend.beeps, 0);
  EXPECT_EQ(Row(16), "");
  for (const auto& t : titles) EXPECT_EQ(t.find("SPLIT"), std::string::npos);
  EXPECT_EQ(backend.waits, 3);  // the two digits, then option 11's first field
  EXPECT_NE(Row(1).find("Option 11 - CONVERT AN OLD .IND FILE"), std::string::npos);
}

TEST_F(MainMenuTest, SevenClearsTheScreenAndEnds) {
  backend.Type("7");
  Start("white");
  EXPECT_FALSE(ran_out);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), "") << r;
}

TEST_F(MainMenuTest, OptionTenShowsItsNoticeAndReturns) {
  backend.Type("10 ");
  Start("white");
  EXPECT_EQ(Row(1), kTitle);
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");

  MemoryBackend b;
  ProgramState s(b);
  s.options.words = "white";
  b.Type("10");
  try {
    StartUp(s);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(RowUtf8(s.screen, 1),
            "══════════════════╡ Option 10 - SPLIT AN OVERSIZED .IND FILE ╞══════════════════");
  EXPECT_NE(RowUtf8(s.screen, 10).find("not provided in this version"), std::string::npos);
  EXPECT_EQ(RowUtf8(s.screen, 14), std::string(25, ' ') + "Press <Space-Bar> to continue");
}

TEST_F(MainMenuTest, FTenInTheMenuIsAnInvalidResponse) {
  backend.Key(keys::kF10);
  Start("white");
  EXPECT_EQ(backend.beeps, 1);
  EXPECT_NE(Row(16).find("Invalid response."), std::string::npos);
}

}  // namespace
}  // namespace vx
