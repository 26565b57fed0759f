// The start-up and the main menu driven through key scripts on the memory backend.
#include <gtest/gtest.h>

#include <tuple>

#include "app/startup.h"
#include "support/screen_picture.h"
#include "support/screen_test.h"

namespace vx {
namespace {

using test::AttributesAre;
using test::ScreenIs;
using test::ScreenTest;

// A test queues its keys on the backend before it calls Start, because the script has to be
// complete when the program begins to ask for keys. The checks then look at the screen as it stood
// when the keys gave out. A second run within one test builds its own MemoryBackend and
// ProgramState and catches ScriptEnded itself, so nothing is carried over from the first.
class MainMenuTest : public ScreenTest {
 protected:
  // Starts the program with `words` on the command line and runs it until the script ends.
  void Start(const std::string& words) {
    st.options.words = words;
    ran_out = Run([&] { StartUp(st); });
  }
  // True when the program was still asking for keys as the script ended, false when StartUp
  // returned by itself, as it does after "7".
  bool ran_out = false;
};

const char* const kTitle =
    "═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════";

// The menu white on black: the toggle offers black on white.
const char* const kWhiteOnBlackMenu = R"(
═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════

                                SCRIVO - Part II

            Choose one of the following:

                     0 = Black on white
                     7 = Exit to DOS
                     8 = Merge two sorted .IND files
                     9 = Format an oversized .IND file for printing
                    10 = Split an oversized .IND file
                    11 = Convert old .IND file to current format

            Choice:











)";

// The menu black on white: the toggle offers white on black.
const char* const kBlackOnWhiteMenu = R"(
═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════

                                SCRIVO - Part II

            Choose one of the following:

                     0 = White on black
                     7 = Exit to DOS
                     8 = Merge two sorted .IND files
                     9 = Format an oversized .IND file for printing
                    10 = Split an oversized .IND file
                    11 = Convert old .IND file to current format

            Choice:











)";

// The menu in the colour preset: no toggle on row 7.
const char* const kColourMenu = R"(
═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════

                                SCRIVO - Part II

            Choose one of the following:


                     7 = Exit to DOS
                     8 = Merge two sorted .IND files
                     9 = Format an oversized .IND file for printing
                    10 = Split an oversized .IND file
                    11 = Convert old .IND file to current format

            Choice:











)";

// The title bar highlighted, everything else normal.
const char* const kTitleHighlighted = R"(
h
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
)";

// With no keys queued, the run stops at the menu's first wait, which shows that the word "white"
// alone settles the scheme without the monitor question.
TEST_F(MainMenuTest, MonochromePresetMenu) {
  Start("white");
  ASSERT_TRUE(ran_out);
  EXPECT_TRUE(ScreenIs(st.screen, kWhiteOnBlackMenu));
  EXPECT_TRUE(AttributesAre(st.screen, kTitleHighlighted, st.scheme));
  // The high digit of an attribute is the background and the low digit the foreground: 0x07 is
  // white (7) on black (0), and 0x70 is the reverse.
  EXPECT_EQ(st.scheme.NormalAttr, 0x07);
  EXPECT_EQ(st.scheme.HighlightAttr, 0x70);
  EXPECT_EQ(st.screen.cursor_row, 14);
  // "Choice:" follows 12 blanks and so fills columns 13 to 19; after one blank at 20, the answer
  // is typed at column 21.
  EXPECT_EQ(st.screen.cursor_col, 21);
  EXPECT_TRUE(st.screen.cursor_visible);
  EXPECT_EQ(st.scheme.MonitorKind, kMonochromeOnColor);
  // The cursor's shape goes with the adapter, not with the colours: 6 to 7 here, 12 to 13 in the
  // monochrome adapter test, though both show the same menu.
  EXPECT_EQ(st.screen.cursor_start, 6);
  EXPECT_EQ(st.screen.cursor_end, 7);
}

TEST_F(MainMenuTest, ToggleRedrawsBlackOnWhiteAndBack) {
  backend.Type("0");
  Start("WHITE");
  EXPECT_TRUE(ScreenIs(st.screen, kBlackOnWhiteMenu));
  // Normal and highlight have changed places: the title bar is 0x07, the rest 0x70.
  EXPECT_TRUE(AttributesAre(st.screen, kTitleHighlighted, st.scheme));
  // The attribute picture is read against the current scheme, so it matches before and after the
  // toggle; only these fixed values prove that the two attributes were exchanged.
  EXPECT_EQ(st.scheme.NormalAttr, 0x70);
  EXPECT_EQ(st.scheme.HighlightAttr, 0x07);
  EXPECT_EQ(st.scheme.Foreground, 0);
  EXPECT_EQ(st.scheme.Background, 7);

  // The way back needs both zeros in one script, since the first run has already ended. The second
  // "0" is pressed on the black-on-white menu and must restore the starting attributes.
  MemoryBackend again;
  ProgramState st2(again);
  again.Type("00");
  st2.options.words = "white";
  try {
    StartUp(st2);
  } catch (const ScriptEnded&) {
  }
  EXPECT_TRUE(ScreenIs(st2.screen, kWhiteOnBlackMenu));
  EXPECT_EQ(st2.scheme.NormalAttr, 0x07);
  EXPECT_EQ(st2.scheme.HighlightAttr, 0x70);
}

TEST_F(MainMenuTest, ColourPresetHasNoToggleAndTheShorterNotice) {
  backend.Type("0");
  Start("rgb");
  EXPECT_EQ(st.scheme.MonitorKind, kFullColor);
  EXPECT_FALSE(st.screen.blinking);
  // "0" is invalid here: the notice without "0 or ", centred on row 16 between blank marks,
  // highlighted.
  EXPECT_TRUE(ScreenIs(st.screen, R"(
═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════

                                SCRIVO - Part II

            Choose one of the following:


                     7 = Exit to DOS
                     8 = Merge two sorted .IND files
                     9 = Format an oversized .IND file for printing
                    10 = Split an oversized .IND file
                    11 = Convert old .IND file to current format

            Choice:

                        Invalid response.  Choose 7 - 11









)"));
  // The 32 characters of the notice leave 48 of the 80 columns, 24 on each side, so the text
  // starts at column 25. The highlight covers the text and one blank on either side, 34 cells, and
  // the brackets stand at the cells of the two marks.
  EXPECT_TRUE(AttributesAre(st.screen, R"(
h
n
n
n
n
n
n
n
n
n
n
n
n
n
n
nnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh]n
n
n
n
n
n
n
n
n
n
)",
                            st.scheme));
  EXPECT_EQ(st.scheme.NormalAttr, 0x70);
  // Normal is 0x70 in black on white too; the highlight tells the schemes apart, 0x17 here against
  // 0x07 there.
  EXPECT_EQ(st.scheme.HighlightAttr, 0x17);
  EXPECT_EQ(backend.beeps, 1);
}

// The words are found in any letter case and even inside a longer word, as in "/whitest". Black or
// white wins over a colour word whatever their order: "BLACK COLOR" and "Color black" both give
// the monochrome scheme.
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
    // The kind has to be checked beside the attribute, because "black" and "x COLOR" both end with
    // 0x70 as the normal attribute.
    EXPECT_EQ(s.scheme.MonitorKind, c.kind) << c.words;
    EXPECT_EQ(s.scheme.NormalAttr, c.normal) << c.words;
    EXPECT_EQ(RowUtf8(s.screen, 1), kTitle) << c.words;
  }
}

// Without a scheme word on a colour adapter the program asks for the monitor. F10 and "x" must
// both leave the question standing, so the picture is taken after the two keys.
TEST_F(MainMenuTest, MonitorQuestionTakesOnlyFOrM) {
  backend.Key(keys::kF10);
  backend.Type("x");
  Start("");
  EXPECT_TRUE(ScreenIs(st.screen, R"(









                   This is a (choose one):
                        F = Full-color monitor
                        M = Monochrome monitor













)"));
  EXPECT_FALSE(st.screen.cursor_visible);

  // One answer is in lower case and one in upper case, and each must lead straight to its menu:
  // full colour without the toggle, monochrome starting as white on black.
  for (auto [key, kind, menu] : {std::tuple{"f", kFullColor, kColourMenu},
                                 std::tuple{"M", kMonochromeOnColor, kWhiteOnBlackMenu}}) {
    MemoryBackend b;
    ProgramState s(b);
    b.Type(key);
    try {
      StartUp(s);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(s.scheme.MonitorKind, kind) << key;
    EXPECT_TRUE(ScreenIs(s.screen, menu)) << key;
  }
}

// The colour word must not change anything here: the menu comes up white on black, with the toggle
// on offer and no monitor question.
TEST_F(MainMenuTest, MonochromeAdapterNeverAsksAndIgnoresColor) {
  backend.color = false;
  Start("COLOR");
  EXPECT_EQ(st.scheme.MonitorKind, kMonochromeAdapter);
  EXPECT_TRUE(ScreenIs(st.screen, kWhiteOnBlackMenu));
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
  // The adapter overrules only the colour words; "black" still picks the reversed scheme.
  EXPECT_EQ(s.scheme.NormalAttr, 0x70);
}

// A "1" cannot be judged alone, as it may begin 10 or 11, so it is echoed and the program waits
// for another digit. "12" names no option, which must cost one beep and put the cursor back from
// column 22 to 21.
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
  // The echoed "1" is gone; the notice is centred on row 16 between the marks, highlighted.
  EXPECT_TRUE(ScreenIs(s.screen, R"(
═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════

                                SCRIVO - Part II

            Choose one of the following:

                     0 = Black on white
                     7 = Exit to DOS
                     8 = Merge two sorted .IND files
                     9 = Format an oversized .IND file for printing
                    10 = Split an oversized .IND file
                    11 = Convert old .IND file to current format

            Choice:

                   ▌ Invalid response.  Choose 0 or 7 - 11 ▐









)"));
  // This notice has 37 characters, so 21 columns stay free before it and the text starts at column
  // 22. With a blank on either side the highlight is 39 cells wide, between marks at columns 20
  // and 60.
  EXPECT_TRUE(AttributesAre(s.screen, R"(
h
n
n
n
n
n
n
n
n
n
n
n
n
n
n
nnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh]n
n
n
n
n
n
n
n
n
n
)",
                            s.scheme));
  EXPECT_EQ(s.screen.cursor_row, 14);
  EXPECT_EQ(s.screen.cursor_col, 21);
  EXPECT_EQ(b.beeps, 1);
}

TEST_F(MainMenuTest, TypeAheadIsDiscardedButTheSecondDigitIsTaken) {
  backend.KeyAhead("5");
  backend.Type("1");
  backend.KeyAhead("1");
  std::vector<std::string> titles;
  // Row 1 is noted at every wait, because the final screen alone could not show that option 10 had
  // been entered on the way.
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

// "7" needs no second digit, and StartUp returns instead of waiting for another key.
TEST_F(MainMenuTest, SevenClearsTheScreenAndEnds) {
  backend.Type("7");
  Start("white");
  EXPECT_FALSE(ran_out);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), "") << r;
}

TEST_F(MainMenuTest, OptionTenStartsTheSplitAndFTenReturns) {
  backend.Type("10");
  backend.Key(keys::kF10);
  Start("white");
  EXPECT_TRUE(ScreenIs(st.screen, kWhiteOnBlackMenu));

  // The first run has already left option 10 again, so its opening screen is checked in a second
  // run whose script ends at the first field.
  MemoryBackend b;
  ProgramState s(b);
  s.options.words = "white";
  b.Type("10");
  try {
    StartUp(s);
  } catch (const ScriptEnded&) {
  }
  EXPECT_TRUE(ScreenIs(s.screen, R"(
══════════════════╡ Option 10 - SPLIT AN OVERSIZED .IND FILE ╞══════════════════

 This Option will split a sorted SCRIVO file into parts, each a sorted file
 of its own; Option 8 merges the parts back into one file.

                 ▌All input files must bear the extension .IND▐

 Enter the drive and subdirectory [ e.g. B:\AUTHOR\BOOK ]
 from which you wish to read the sorted file.
►■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■◄














                                               │ F8:Help │           │ F10:Exit
)"));
}

// F10 leaves option 10, but in the menu it counts as a wrong key and does not end the program.
TEST_F(MainMenuTest, FTenInTheMenuIsAnInvalidResponse) {
  backend.Key(keys::kF10);
  Start("white");
  EXPECT_EQ(backend.beeps, 1);
  EXPECT_NE(Row(16).find("Invalid response."), std::string::npos);
}

}  // namespace
}  // namespace vx
