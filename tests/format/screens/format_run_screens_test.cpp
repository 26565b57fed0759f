// The screens of option 9 from the menu: the file prompts, the record counter, the report, the
// closing view-or-print menu, and leaving the settings with F10.
#include "format/screens/format_run.h"
#include "format_run_harness.h"

namespace vx::test {
namespace {

// Row 1 of the main menu. Tests compare the last screen with it to show that the run came back to
// the menu rather than stopping inside the option.
const char* const kMenuTitle =
    "═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════";

// The limit is tested from both sides: D:\BOOK\ABC.PRT has 15 characters and stays whole, while
// one letter more makes 16 and leaves ABCD.PRT. The last case has several directories, so cutting
// at the first backslash instead of the last would fail.
TEST(DisplayNameTest, WholeBelowSixteenCharactersElseTheNameAfterTheLastBackslash) {
  const char* cases[][2] = {
      {"D:\\OUT.PRT", "D:\\OUT.PRT"},
      {"D:\\BOOK\\ABC.PRT", "D:\\BOOK\\ABC.PRT"},  // 15 characters
      {"D:\\BOOK\\ABCD.PRT", "ABCD.PRT"},          // 16
      {"C:\\BOOKS\\VOL1\\PART2\\INDEX.PRT", "INDEX.PRT"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayName(c[0]), c[1]) << c[0];
}

// Adds a complete, successful run to the harness. Its tests let the program finish first and then
// look back through the recorded waits for the screen they want to compare.
class FormatRunScreensTest : public FormatRunTest {
 protected:
  // Runs the whole option from the menu with the default settings; `after` are the keys for the
  // view-or-print menu (F10 when empty).
  void RunDefault(const std::string& input, const std::string& print = "OUT",
                  const std::string& print_dir = "D:\\") {
    // The whole key script is queued before the program starts, so its order must match the order
    // in which the screens ask for keys. A key too many or too few would answer the wrong screen.
    TypeFiles(input, print, "D:\\", print_dir);
    backend.Type("\r");  // the settings as shown
    backend.Type(" ");   // the report
    backend.Key(keys::kF10);
    // ASSERT leaves just this helper when it fails, and the calling test goes on. The callers
    // therefore still check each screen pointer before using it.
    ASSERT_TRUE(RunProgram());
    // The message after << is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(reports.empty()) << reports.front();
  }
};

// Follows the three file screens in turn and then the start of the settings screen. Names are
// typed without extension, and the pictures show .IND and .PRT added to them.
TEST_F(FormatRunScreensTest, FilePromptsAndTheChosenFiles) {
  tmp.Write("MERGED.IND", RunFixture("MERGED.IND"));
  RunDefault("MERGED");

  // The directory of the input file: the extension rule centred on row 3, the prompt from row 5,
  // the empty field on row 7, and the exit legend with the field's help key.
  const ScreenModel* s = FirstWaitShowing("from which you wish to read.");
  // FirstWaitShowing gives nullptr when no recorded screen holds the text. Stopping here keeps the
  // comparisons below from dereferencing it.
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

                   ▌Input file must bear the extension .IND▐

 Enter the drive and subdirectory [ e.g. B:\AUTHOR\BOOK ]
 from which you wish to read.
►■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■◄

















                                               │ F8:Help │           │ F10:Exit
)"));
  // The colours of the same screen, in the scheme left in st by the run, so this must come after
  // RunDefault. The brackets on row 3 fall on the two edge blocks of the extension rule, and the h
  // on row 7 is the input field between its end marks.
  EXPECT_TRUE(AttributesAre(*s, R"(
h
n
nnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh]n
n
n
n
nhn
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
h
)",
                            st.scheme));

  // The name of the print file, offered from the input's, under the input file chosen.
  s = FirstWaitShowing("Enter a NEW filename");
  // This screen was recorded before the keys for its field were taken, so it still shows the
  // offered MERGED.PRT. TypeFiles then sends Esc to empty the field before it types OUT; without
  // that the offered name would still be in the field.
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

                   ▌Input file must bear the extension .IND▐

 Path and filename of input file -
►D:\MERGED.IND◄

                   ▌Print file must bear the extension .PRT▐

 Enter the drive and subdirectory [ e.g. B:\AUTHOR\BOOK ]
 on which you wish to write the formatted print file.
►D:\◄

 Enter a NEW filename for this print file.
►MERGED.PRT■■◄









                                               │ F8:Help │           │ F10:Exit
)"));

  // The overwrite warning under the print file chosen; the exit legend is released.
  s = FirstWaitShowing("it will be overwritten!");
  // No OUT.PRT exists before this run, yet the warning appears: it does not depend on the file
  // being there. The last Enter of TypeFiles answers it.
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

                   ▌Input file must bear the extension .IND▐

 Path and filename of input file -
►D:\MERGED.IND◄

                   ▌Print file must bear the extension .PRT▐

 Path and filename of print file -
►D:\OUT.PRT◄

 WARNING: If there already is a file named `OUT.PRT' in the
          designated subdirectory, it will be overwritten!

                 ▌ Press <Enter> to proceed; <F10> to cancel. ▐









)"));

  s = FirstWaitShowing("Do you want to use the current settings highlighted below?");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(RowUtf8(*s, 1),
            "════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════");
  // Three spaces and the 58 characters of the question make 61. The cut leaves whatever follows on
  // the row out of the comparison.
  EXPECT_EQ(RowUtf8(*s, 3).substr(0, 61),
            "   Do you want to use the current settings highlighted below?");
}

// The fixture has ten records, and one line of its output is too long for the default 65
// characters. That brings up the paragraph about the three sharps and the beep checked at the end.
TEST_F(FormatRunScreensTest, RecordCounterAndReportWithTheLinesThatDidNotFit) {
  tmp.Write("MERGED.IND", RunFixture("MERGED.IND"));
  RunDefault("MERGED");
  // Starts at -1, which no count of beeps can be, so a value that was never filled in cannot pass
  // for silence.
  int beeps = -1;
  const ScreenModel* s = FirstWaitShowing("has been written.", &beeps);
  ASSERT_NE(s, nullptr);
  // A Merged index: the summary ends on row 11, "Record:" stands on row 12 at column 16 with the
  // last record's number marked at column 36; the report follows from row 14.
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

Format style - Chars/line:         ▌65 chars.       ▐
               Turnover:           ▌8 chars.        ▐
               Spacing:            ▌Single          ▐
               Initials:           ▌Compact         ▐
               Divider:            ▌Comma           ▐
               Subheading style:   ▌Aligned         ▐
               Subheading indent:  ▌4 spaces        ▐
               Subheading prefix:  ▌No              ▐
                                   ▌                ▐
               Record:             ▌10              ▐

File D:\OUT.PRT has been written.

 1 line(s) did not fit within the allotted line length of 65 characters.
 These records have been flagged with three sharps [###].

This formatted file may be edited with a word-processor, or printed-from-disk:
   >COPY  D:\OUT.PRT  LPT1:



                         Press <Space-Bar> to continue

)"));
  // The count runs from the start of the program, not from the previous screen. One beep here
  // therefore also means that the prompts and the settings made no sound.
  EXPECT_EQ(beeps, 1);
}

// The counterpart of the test above: every line fits, so the paragraph about flagged records is
// absent and the closing text moves up.
TEST_F(FormatRunScreensTest, ReportWithoutLinesThatDidNotFitHasNoBeep) {
  tmp.Write("NAMES.IND", RunFixture("NAMES.IND"));
  RunDefault("NAMES");
  int beeps = -1;
  const ScreenModel* s = FirstWaitShowing("has been written.", &beeps);
  ASSERT_NE(s, nullptr);
  // A Names/Subjects summary has the separator line too: "Record:" on row 13.
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

Format style - Separator:          ▌Four lines precede subjects /▐
               Chars/line:         ▌65 chars.       ▐
               Turnover:           ▌8 chars.        ▐
               Spacing:            ▌Single          ▐
               Initials:           ▌Compact         ▐
               Divider:            ▌Comma           ▐
               Subheading style:   ▌Aligned         ▐
               Subheading indent:  ▌4 spaces        ▐
               Subheading prefix:  ▌No              ▐
                                   ▌                ▐
               Record:             ▌7               ▐

File D:\OUT.PRT has been written.

This formatted file may be edited with a word-processor, or printed-from-disk:
   >COPY  D:\OUT.PRT  LPT1:



                         Press <Space-Bar> to continue



)"));
  EXPECT_EQ(beeps, 0);
}

// 32767 is the largest value of a signed 16-bit integer, so a counter of that size could not show
// 40000.
TEST_F(FormatRunScreensTest, RecordCounterGoesBeyond32767) {
  std::string index = IndexHeader();
  // Counting from 100000 gives every subject six digits, so the order of the text is also the
  // order of the numbers. The last subject is 100000 + 39999, which is w139999.
  for (int i = 0; i < 40000; ++i) index += "\"w" + std::to_string(100000 + i) + "\",\"\",\"1\"\r\n";
  tmp.Write("BIG.IND", index);
  RunDefault("BIG");
  const ScreenModel* s = FirstWaitShowing("has been written.");
  ASSERT_NE(s, nullptr);
  // The marked field is 16 cells wide between its edge blocks: five digits leave 11 spaces. The 15
  // spaces, the 7 characters of the label and 13 more spaces put the left edge at column 36.
  EXPECT_EQ(RowUtf8(*s, 12), std::string(15, ' ') + "Record:" + std::string(13, ' ') + "▌40000" +
                                 std::string(11, ' ') + "▐");
  const std::string out = tmp.Read("OUT.PRT");
  // The counter alone would not show that the text arrived, so the last record's line is looked
  // for in the file as well.
  EXPECT_NE(out.find("       w139999, 1\r\n"), std::string::npos);
}

// The header has the status Sorted but no records follow it. Such a file is formatted, unlike one
// whose status word is Empty, which is reported as an error.
TEST_F(FormatRunScreensTest, AnEmptySortedIndexGivesTheTitleAndThreeEmptyLines) {
  tmp.Write("NONE.IND", IndexHeader());
  RunDefault("NONE");
  // At the default 65 characters the title starts at column (65 - 5) / 2 + 6 = 36, hence 35
  // spaces. The first CR LF ends the title line and the other three are the empty lines.
  EXPECT_EQ(tmp.Read("OUT.PRT"), std::string(35, ' ') + "INDEX\r\n\r\n\r\n\r\n");
  int beeps = -1;
  const ScreenModel* s = FirstWaitShowing("has been written.", &beeps);
  ASSERT_NE(s, nullptr);
  // No record was laid out, so no number is shown.
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

Format style - Chars/line:         ▌65 chars.       ▐
               Turnover:           ▌8 chars.        ▐
               Spacing:            ▌Single          ▐
               Initials:           ▌Compact         ▐
               Divider:            ▌Comma           ▐
               Subheading style:   ▌Aligned         ▐
               Subheading indent:  ▌4 spaces        ▐
               Subheading prefix:  ▌No              ▐
                                   ▌                ▐
               Record:

File D:\OUT.PRT has been written.

This formatted file may be edited with a word-processor, or printed-from-disk:
   >COPY  D:\OUT.PRT  LPT1:



                         Press <Space-Bar> to continue




)"));
  EXPECT_EQ(beeps, 0);
}

// D:\BOOKS\VOLUME1\INDEX.PRT has 26 characters, over the limit of 15, so the report and the menu
// both show INDEX.PRT.
TEST_F(FormatRunScreensTest, LongPrintPathIsShownByItsFileName) {
  tmp.Write("MERGED.IND", RunFixture("MERGED.IND"));
  tmp.MakeDir("BOOKS/VOLUME1");
  RunDefault("MERGED", "INDEX", "D:\\BOOKS\\VOLUME1\\");
  // The screens below show just the file name, so this is the check that the file went into the
  // chosen subdirectory. Read gives "<missing>" for a file that is not there.
  EXPECT_NE(tmp.Read("BOOKS/VOLUME1/INDEX.PRT"), "<missing>");
  const ScreenModel* s = FirstWaitShowing("has been written.");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

Format style - Chars/line:         ▌65 chars.       ▐
               Turnover:           ▌8 chars.        ▐
               Spacing:            ▌Single          ▐
               Initials:           ▌Compact         ▐
               Divider:            ▌Comma           ▐
               Subheading style:   ▌Aligned         ▐
               Subheading indent:  ▌4 spaces        ▐
               Subheading prefix:  ▌No              ▐
                                   ▌                ▐
               Record:             ▌10              ▐

File INDEX.PRT has been written.

 1 line(s) did not fit within the allotted line length of 65 characters.
 These records have been flagged with three sharps [###].

This formatted file may be edited with a word-processor, or printed-from-disk:
   >COPY  INDEX.PRT  LPT1:



                         Press <Space-Bar> to continue

)"));
  // The text stops before the P because the menu for an unlimited width leaves that letter out.
  // The same search finds either form.
  s = FirstWaitShowing("Choice (V/");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════


   V = View  the formatted file, INDEX.PRT
   P = Print the formatted file, INDEX.PRT

   Choice (V/P/<F10>):

















                                                                     │ F10:Exit
)"));
}

// Visits both branches of the menu and shows that leaving each with F10 comes back to the menu,
// while F10 at the menu itself goes on to the main menu.
TEST_F(FormatRunScreensTest, ViewOrPrintMenuWithALimitedWidth) {
  tmp.Write("MERGED.IND", RunFixture("MERGED.IND"));
  TypeFiles("MERGED", "OUT");
  backend.Type("\r ");
  backend.Type("p");        // the printing prompt...
  backend.Key(keys::kF10);  // ...left without printing: the menu again
  backend.Type("v");        // the viewer...
  backend.Key(keys::kF10);  // ...left: the menu again
  backend.Key(keys::kF10);  // back to the main menu
  ASSERT_TRUE(RunProgram());

  const ScreenModel* s = FirstWaitShowing("Choice (V/");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(ScreenIs(*s, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════


   V = View  the formatted file, D:\OUT.PRT
   P = Print the formatted file, D:\OUT.PRT

   Choice (V/P/<F10>):

















                                                                     │ F10:Exit
)"));
  EXPECT_EQ(s->cursor_row, 7);
  // The prompt starts at column 4 and its 19 characters end at column 22. One blank follows, and
  // the cursor waits at 24.
  EXPECT_EQ(s->cursor_col, 24);
  EXPECT_TRUE(s->cursor_visible);

  // The waits after the report: the menu, the printing prompt, the menu, the viewer, the menu,
  // then the main menu.
  std::vector<std::string> firsts;
  // The main menu was also on screen before the option began. Waits are therefore ignored until
  // the report has been seen, and those still showing the report are passed over too.
  bool after_report = false;
  for (const auto& w : waits) {
    if (ShowsText(w.screen, "has been written.")) after_report = true;
    if (!after_report || ShowsText(w.screen, "has been written.")) continue;
    // The viewer is known by the print file's own title line on row 1, with the 35 spaces that
    // belong to a width of 65. A screen that matches nothing becomes "other" and makes the
    // comparison of the sequence fail.
    std::string what = ShowsText(w.screen, "Choice (V/")                        ? "menu"
                       : ShowsText(w.screen, "READY PRINTER")                   ? "printer"
                       : ShowsText(w.screen, "SCRIVO - Part II")                ? "main menu"
                       : RowUtf8(w.screen, 1) == std::string(35, ' ') + "INDEX" ? "viewer"
                                                                                : "other";
    // Several waits in a row on the same kind of screen count as one visit, so the list holds
    // changes of screen, not keystrokes.
    if (firsts.empty() || firsts.back() != what) firsts.push_back(what);
  }
  EXPECT_EQ(firsts,
            (std::vector<std::string>{"menu", "printer", "menu", "viewer", "menu", "main menu"}));
  EXPECT_EQ(Row(1), kMenuTitle);
}

TEST_F(FormatRunScreensTest, WithAnUnlimitedWidthPrintingIsRefusedWithTwoBeeps) {
  tmp.Write("MERGED.IND", RunFixture("MERGED.IND"));
  TypeFiles("MERGED", "OUT");
  // The 0 and its Enter answer the first setting, and six more Enters accept the rest. That is one
  // Enter fewer than a limited width with aligned subheadings takes; an extra one would go to a
  // later screen.
  backend.Type("n0\r\r\r\r\r\r\r");  // chars/line 0: unlimited
  backend.Type(" ");
  backend.Type("p");  // refused, and not recognised either
  backend.Type("x");  // not recognised
  backend.Key(keys::kF10);
  ASSERT_TRUE(RunProgram());

  // Unlike the sequence in the test above, repeated waits are kept here: the menu waits once
  // before p, once before x and once before F10, giving three counts.
  std::vector<int> beeps_at_menu;
  const ScreenModel* menu = nullptr;
  for (const auto& w : waits) {
    if (!ShowsText(w.screen, "Choice (V/")) continue;
    if (menu == nullptr) menu = &w.screen;
    beeps_at_menu.push_back(w.beeps);
  }
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(ScreenIs(*menu, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════


   V = View  the formatted file, D:\OUT.PRT
   * = Print the formatted file, D:\OUT.PRT

   Choice (V/<F10>):

   *   Printout not available for infinite line width.















                                                                     │ F10:Exit
)"));
  // Without "P/" the prompt is two characters shorter, so the cursor stands at 22 instead of 24.
  EXPECT_EQ(menu->cursor_col, 22);
  // Must hold before the entries at 1 and 2 are read.
  ASSERT_EQ(beeps_at_menu.size(), 3u);
  // The counts are running totals, so the differences leave out anything sounded before the menu.
  // The p costs two beeps, one for the refusal and one as an unknown key; the x costs one.
  EXPECT_EQ(beeps_at_menu[1] - beeps_at_menu[0], 2);
  EXPECT_EQ(beeps_at_menu[2] - beeps_at_menu[1], 1);
  EXPECT_EQ(Row(1), kMenuTitle);
}

TEST_F(FormatRunScreensTest, F10AtTheViewOrPrintMenuReturnsWithoutReinitializing) {
  tmp.Write("MERGED.IND", RunFixture("MERGED.IND"));
  from_menu = false;
  TypeFiles("MERGED", "OUT");
  backend.Type("\r ");
  backend.Key(keys::kF10);
  // False means that no MenuAbort came out of the option: F10 here is an ordinary return, unlike
  // the error paths, which throw.
  EXPECT_FALSE(RunOptionAlone());
  EXPECT_FALSE(st.ExitArmed);
  // The error paths leave "Re-initializing ..." on this row, so an empty row shows that none of
  // them was taken.
  EXPECT_EQ(Row(10), "");
}

// The print file is opened and emptied before the settings are asked, so leaving at that point has
// already cost the old contents.
TEST_F(FormatRunScreensTest, F10InTheSettingsLeavesTheEmptiedPrintFile) {
  tmp.Write("MERGED.IND", RunFixture("MERGED.IND"));
  tmp.Write("OUT.PRT", "last week's print file\r\n");
  from_menu = false;
  TypeFiles("MERGED", "OUT");
  backend.Key(keys::kF10);  // at the settings question
  EXPECT_FALSE(RunOptionAlone());
  // An empty string and not "<missing>": the file is still there, with nothing in it.
  EXPECT_EQ(tmp.Read("OUT.PRT"), "");
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace vx::test
