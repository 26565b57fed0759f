// The settings screen of option 9 driven by key scripts: the frame with the current values, the
// question, the editing pass with its examples box and dependencies, the confirmation, and the
// summary that follows.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "files/cp437.h"
#include "format/screens/frmtparm.h"
#include "support/screen_picture.h"
#include "support/screen_test.h"

namespace vx {
namespace {

using test::AttributesAre;
using test::ScreenIs;

// A row as the tests compare it: UTF-8 texts placed at their columns, trailing blanks removed.
std::string Place(std::initializer_list<std::pair<int, std::string_view>> pieces) {
  // A cell holds a string, not a char, because a single screen character such as "▌" takes three
  // bytes in UTF-8. Cells that no piece covers stay blank.
  std::vector<std::string> cells(80, " ");
  for (const auto& [col, text] : pieces) {
    // Columns are given from 1 as on the screen, while the vector counts from 0. A piece has to
    // end by column 80, since the writes below do not test the index. Where pieces overlap, the
    // later one wins.
    int at = col - 1;
    for (std::size_t i = 0; i < text.size();) {
      std::size_t len = 1;
      // The cast matters where char is signed: a lead byte such as 0xE2 would otherwise be
      // negative and fail all three comparisons, splitting the character into separate bytes.
      const auto b = static_cast<unsigned char>(text[i]);
      // The lead byte tells the length of the sequence, tested from the largest down. For "▌No▐"
      // the lengths are 3, 1, 1 and 3, so eight bytes fill four cells. The text must be
      // well-formed UTF-8 and start on a character boundary.
      if (b >= 0xF0)
        len = 4;
      else if (b >= 0xE0)
        len = 3;
      else if (b >= 0xC0)
        len = 2;
      // The column moves by one for each character while i moves by its byte length, which keeps
      // later text in its proper column. "▌No▐" placed at 63 fills columns 63 to 66.
      cells[static_cast<std::size_t>(at++)] = std::string(text.substr(i, len));
      i += len;
    }
  }
  // Joining comes after all the placing, so gaps between pieces become blanks. The trim then takes
  // blanks from the right end, and a row without any pieces comes out as the empty string.
  std::string row;
  for (const auto& cell : cells) row += cell;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The count is in copies of the text, not bytes: Repeat("─", 36) is 36 cells wide but 108 bytes
// long. Zero or a negative count gives an empty string.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// `n` cells of row `r` of a recorded screen, as UTF-8.
std::string CellsOf(const ScreenModel& screen, int r, int c, int n) {
  // The cells are collected as code page 437 bytes, one for each cell, and converted together at
  // the end. Nothing is trimmed, so an expected text must spell out its trailing blanks, unlike
  // one built with Place.
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(screen.At(r, c + i).ch));
  return Cp437ToUtf8(bytes);
}

// The text has 58 characters, so from column 4 it ends at column 61. After one blank the answer
// field opens at column 63, which is where the F10 test looks for "▌No▐".
const std::string kQuestion = "Do you want to use the current settings highlighted below?";
// These 62 characters start at column 10 of row 25, leaving nine blank columns on either side.
const std::string kConfirm = "If these settings are correct, press <Enter>; otherwise <F10>.";

// Holds the state that the dialog works on and the checks on its examples box. A test scripts its
// keys first, then calls Edit, then reads backend.seen, which has one recorded screen for each
// wait for a key, and st.screen, which has the final screen. Indexes into seen therefore follow
// the order of the questions, and a question that is skipped moves all later indexes down by one.
class SettingsScreenTest : public test::ScreenTest {
 protected:
  // Puts up what the dialog expects to find already on the screen: the title with option 9 and the
  // question on row 3. The dialog then adds the answer field, the labels and the frame. Recording
  // is turned on last, and seen[0] is the screen at the question.
  SettingsScreenTest() {
    ClearWorkArea(st, "Format sorted index for printing", 9);
    MoveCursor(st, 3, 4);
    PrintLine(st, kQuestion);
    backend.record = true;
  }

  // Runs the dialog; true when it waited for a key the script does not hold.
  bool Edit(int file_status) {
    // The result of the dialog goes to cancelled, and the value returned here comes from Run. A
    // false return thus means the dialog ended by itself, whether by Enter or F10, so tests check
    // cancelled separately. A file status of 2 brings the subject separation into the dialog, and
    // 1 leaves it out.
    return Run([&] { cancelled = EditFormatSettings(st, file_status, settings, breaks); });
  }

  // The examples box, rows 4-14 columns 2-39, with the seven lines of a group.
  void ExpectExamplesBox(const ScreenModel& s, const std::vector<std::string>& lines) {
    // The box shares the top left corner of the settings frame and hangs from its upper edge, so
    // its right corner is the joint "╥". Each line is 38 cells: two border cells around 36.
    EXPECT_EQ(CellsOf(s, 4, 2, 38), "╓" + Repeat("─", 36) + "╥");
    // The title with its leading blank takes 11 cells, and 25 blanks complete the 36 inside the
    // borders.
    EXPECT_EQ(CellsOf(s, 5, 2, 38), "║ Examples -" + std::string(25, ' ') + "║");
    EXPECT_EQ(CellsOf(s, 6, 2, 38), "║" + std::string(36, ' ') + "║");
    for (int i = 0; i < 7; ++i) {
      // The box puts one blank between its border and the text, so the example tables below leave
      // it out.
      std::string inner = " " + lines[static_cast<std::size_t>(i)];
      // The padding has to be counted in cells, and converting to code page 437 gives one byte per
      // cell. The "line turnover" line with its leading blank is 28 cells but 36 bytes, so using
      // inner.size() would add no padding where eight blanks are needed. A line may fill at most
      // 36 cells with that blank, or the unsigned subtraction below wraps round.
      const auto glyphs = Utf8ToCp437(inner).size();
      inner.append(36 - glyphs, ' ');
      EXPECT_EQ(CellsOf(s, 7 + i, 2, 38), "║" + inner + "║") << "row " << 7 + i;
    }
    // The bottom left corner is "╟" because the left side of the settings frame runs on below the
    // box, while the box's own right side ends in "╜".
    EXPECT_EQ(CellsOf(s, 14, 2, 38), "╟" + Repeat("─", 36) + "╜");
  }

  // The comparison is with the first recorded screen, taken before any box was opened, so seen
  // must not be empty. It holds even after some answers have been given, because they are written
  // from column 61 on and the box area ends at column 39.
  void ExpectAreaRestored(const ScreenModel& s) {
    for (int r = 4; r <= 14; ++r)
      EXPECT_EQ(CellsOf(s, r, 2, 38), CellsOf(backend.seen.front(), r, 2, 38)) << "row " << r;
  }

  // A fresh fixture is built for each test, so this starts with the default values. Tests that
  // need other current values change it before calling Edit, and afterwards it holds either the
  // confirmed answers or, on F10, what it held before.
  FormatSettings settings;
  // Set by the dialog from the file status, apart from the answers: it is kSubjectBreakPending for
  // status 2, even when the dialog is cancelled, and kNoSubjectBreak for status 1.
  SubjectBreakState breaks = 0;
  bool cancelled = false;
};

// Shown both at the turnover and at the indent. The eight and four blanks between the arrows
// picture a turnover of 8 and an indent of 4, but the text is fixed: at seen[9] the turnover has
// already been answered with 4 and the same lines are expected.
const std::vector<std::string> kTurnoverExamples = {
    "   geometry, 6, 12, 23-9, 52 n6,", "           112, 140-3",
    "       analytic, 90, 200, 321,",   "           356, 370",
    "       Riemannian, 67, 402",       " →▐        ▌← line turnover",
    " →▐    ▌← subheading indent"};
// The empty strings at the end are needed, because ExpectExamplesBox reads seven entries whatever
// the size of the vector.
const std::vector<std::string> kInitialsExamples = {"  Compact initials:",
                                                    "     Bach, C.P.E.",
                                                    "",
                                                    "  Separate initials:",
                                                    "     Bach, C. P. E.",
                                                    "",
                                                    ""};
// Four lines of text, a gap and two empty lines again make up the seven that the box check reads.
const std::vector<std::string> kDividerExamples = {"  Comma as divider:",
                                                   "      logic, 23, 55",
                                                   "",
                                                   "  Blankspace as divider:",
                                                   "      logic 23, 55",
                                                   "",
                                                   ""};
// This group fills all seven lines, so there is no gap between the aligned and the run-in example.
// The longest line has 34 characters, which fits the 35 left after the leading blank.
const std::vector<std::string> kStyleExamples = {"  Aligned:",
                                                 "    geometry, 6, 12",
                                                 "       analytic, 90, 200",
                                                 "       Riemannian, 67, 402",
                                                 "  Run-in:",
                                                 "    geometry, 6, 12; analytic, 90,",
                                                 "       200; Riemannian, 67, 402"};
// The two halves differ in the "-" before the subheading, which stands inside the indent:
// "analytic" starts in the same column with and without it.
const std::vector<std::string> kPrefixExamples = {
    "  Prefix No:",  "    geometry, 6, 12", "       analytic, 90, 200", "",
    "  Prefix Yes:", "    geometry, 6, 12", "    -  analytic, 90, 200"};

// The question over the default settings of a Names/Subjects index: the labels from row 5 at
// column 4, each current value marked at column 41 on its label's row, the frame from row 4 to
// row 23 between columns 2 and 79, and the exit legend.
const char* const kDefaultQuestion = R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

   Do you want to use the current settings highlighted below? ▌(Y/N):▐
 ╓────────────────────────────────────────────────────────────────────────────╖
 ║ Four lines precede subjects /        ▌Four lines precede subjects /▐       ║
 ║ New page for subjects                                                      ║
 ║                                                                            ║
 ║ No. of chars/line (0 [=∞] or 30-72)  ▌65 chars.▐                           ║
 ║                                                                            ║
 ║ Line turnover (1-8 spaces)           ▌Turnover: 8▐                         ║
 ║                                                                            ║
 ║ Vert. spacing (Single/Double/Triple) ▌Single▐                              ║
 ║                                                                            ║
 ║ Initials (Compact/Separate)          ▌Compact▐                             ║
 ║                                                                            ║
 ║ Divider (Comma/Blankspace)           ▌Comma▐                               ║
 ║                                                                            ║
 ║ Subheading style (Aligned/Run-in)    ▌Aligned▐                             ║
 ║                                                                            ║
 ║ Subheading indent (≤ turnover)       ▌Indent: 4▐                           ║
 ║                                                                            ║
 ║ Subheading prefix ["-"] (Yes/No)     ▌Prefix: No▐                          ║
 ╙────────────────────────────────────────────────────────────────────────────╜

                                                                     │ F10:Exit
)";

// One line per screen row, with h for highlighted and n for normal cells; the last letter of a
// line runs on to the end of the row. The brackets stand in the columns of "▌" and "▐". On row 3
// the six letters in brackets are the cells of "(Y/N):", and on the setting rows the opening
// bracket is in column 41.
const char* const kDefaultQuestionAttributes = R"(
h
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhhhhhhhhhhhhhhh]n
n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhh]n
n
n
h
)";

// The summary of the default settings: "Format style - " and the labels from column 16, each
// value padded to 16 and marked at column 36, and a last value line of blanks.
const char* const kDefaultSummary = R"(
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













)";

// The opening brackets are in column 36 and most runs are 16 cells wide, from the padding of the
// values. The first run is 29 cells, since the separator text is longer than 16 and is shown
// whole. The last run is highlighted although its value is all blanks. Row 25 is normal here
// because the exit legend has gone.
const char* const kDefaultSummaryAttributes = R"(
h
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhh]n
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

// Enter at the question counts as Yes: the dialog skips every field and the confirmation, leaves
// the settings alone and goes straight to the summary. One key is therefore one wait.
TEST_F(SettingsScreenTest, EnterAtTheQuestionShowsTheSummaryAtOnce) {
  backend.Type("\r");
  ASSERT_FALSE(Edit(2));
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(settings, FormatSettings{});
  EXPECT_EQ(breaks, kSubjectBreakPending);

  // The screen the question was asked on: labels, current values, frame, exit legend.
  ASSERT_EQ(backend.seen.size(), 1u);
  // The count was asserted first so that this index exists; the later tests do the same before
  // they read fixed positions in seen.
  const ScreenModel& q = backend.seen[0];
  EXPECT_TRUE(ScreenIs(q, kDefaultQuestion));
  EXPECT_TRUE(AttributesAre(q, kDefaultQuestionAttributes, st.scheme));

  // The summary.
  EXPECT_TRUE(ScreenIs(st.screen, kDefaultSummary));
  EXPECT_TRUE(AttributesAre(st.screen, kDefaultSummaryAttributes, st.scheme));
  // The summary has nine values on rows 3 to 11 and the blank value line on row 12, so the cursor
  // rests on row 13, under the labels at column 16. Without the separator it is one row higher, as
  // the merged index test shows.
  EXPECT_EQ(CursorRow(st), 13);
  EXPECT_EQ(CursorColumn(st), 16);
  EXPECT_EQ(st.screen.scroll_top, 1);
  EXPECT_EQ(st.screen.scroll_bottom, 24);
}

// The twelve keys answer twelve waits in order: n to the question, n for a new page, 6 and 0 for
// the width, 4 for the turnover, d, s, b and a for the four choices, 3 for the indent, y for the
// prefix and Enter to confirm. Letters and digits finish their field without Enter.
TEST_F(SettingsScreenTest, FullEditingPassWithTheExamplesBox) {
  backend.Type("nn604dsba3y\r");
  ASSERT_FALSE(Edit(2));
  EXPECT_FALSE(cancelled);

  // Waits: question, separation, two digits, turnover, spacing, initials, divider, style,
  // indent, prefix, confirmation.
  ASSERT_EQ(backend.seen.size(), 12u);
  const auto& seen = backend.seen;
  // From here on each prompt is looked for at column 61, on the row of its own label, right of the
  // current value at column 41.
  EXPECT_EQ(CellsOf(seen[1], 5, 61, 8), "▌(F/N):▐");
  EXPECT_EQ(CellsOf(seen[2], 8, 61, 15), "▌(0 or 30-72):▐");
  // After the first digit the field still waits for the second. The digit is written two columns
  // after the colon, so the closing "▐" of the empty prompt is gone: 14 cells of prompt plus " 6 "
  // make the 17 compared.
  EXPECT_EQ(CellsOf(seen[3], 8, 61, 17), "▌(0 or 30-72): 6 ");
  // The turnover field with the examples box joined to the settings frame, the answers so far
  // at column 61.
  EXPECT_TRUE(ScreenIs(seen[4], R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

   Do you want to use the current settings highlighted below? ▌No▐
 ╓────────────────────────────────────╥───────────────────────────────────────╖
 ║ Examples -                         ║ ▌Four lines precede ▌New page▐▐       ║
 ║                                    ║                                       ║
 ║    geometry, 6, 12, 23-9, 52 n6,   ║                                       ║
 ║            112, 140-3              ║ ▌65 chars.▐         ▌60 chars.▐       ║
 ║        analytic, 90, 200, 321,     ║                                       ║
 ║            356, 370                ║ ▌Turnover: 8▐       ▌(1-8):▐          ║
 ║        Riemannian, 67, 402         ║                                       ║
 ║  →▐        ▌← line turnover        ║ ▌Single▐                              ║
 ║  →▐    ▌← subheading indent        ║                                       ║
 ╟────────────────────────────────────╜ ▌Compact▐                             ║
 ║                                                                            ║
 ║ Divider (Comma/Blankspace)           ▌Comma▐                               ║
 ║                                                                            ║
 ║ Subheading style (Aligned/Run-in)    ▌Aligned▐                             ║
 ║                                                                            ║
 ║ Subheading indent (≤ turnover)       ▌Indent: 4▐                           ║
 ║                                                                            ║
 ║ Subheading prefix ["-"] (Yes/No)     ▌Prefix: No▐                          ║
 ╙────────────────────────────────────────────────────────────────────────────╜

                                                                     │ F10:Exit
)"));
  // Vertical spacing has no examples, so at this wait the box of the turnover field must have been
  // removed and the labels it covered put back.
  ExpectAreaRestored(seen[5]);
  ExpectExamplesBox(seen[6], kInitialsExamples);
  ExpectExamplesBox(seen[7], kDividerExamples);
  ExpectExamplesBox(seen[8], kStyleExamples);
  ExpectExamplesBox(seen[9], kTurnoverExamples);
  // The upper limit is the turnover just answered, 4, and not the 8 still shown as the current
  // value at column 41.
  EXPECT_EQ(CellsOf(seen[9], 20, 61, 8), "▌(1-4):▐");
  ExpectExamplesBox(seen[10], kPrefixExamples);
  EXPECT_EQ(CellsOf(seen[10], 22, 61, 8), "▌(Y/N):▐");

  // At the confirmation: the area under the box is back, every answer stands at column 61, the
  // current values at column 41, and row 25 asks for Enter or F10, highlighted.
  const ScreenModel& c = seen[11];
  // In row 5 the new answer lies over the end of the old value. "▌Four lines precede subjects /▐"
  // runs from column 41 to 71, and "▌New page▐" covers 61 to 70, which leaves the old closing mark
  // beside the new one. The style says [unchanged] although a was typed, because the mark depends
  // on the value being the same and not on the key used.
  EXPECT_TRUE(ScreenIs(c, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

   Do you want to use the current settings highlighted below? ▌No▐
 ╓────────────────────────────────────────────────────────────────────────────╖
 ║ Four lines precede subjects /        ▌Four lines precede ▌New page▐▐       ║
 ║ New page for subjects                                                      ║
 ║                                                                            ║
 ║ No. of chars/line (0 [=∞] or 30-72)  ▌65 chars.▐         ▌60 chars.▐       ║
 ║                                                                            ║
 ║ Line turnover (1-8 spaces)           ▌Turnover: 8▐       ▌Turnover: 4▐     ║
 ║                                                                            ║
 ║ Vert. spacing (Single/Double/Triple) ▌Single▐            ▌Double▐          ║
 ║                                                                            ║
 ║ Initials (Compact/Separate)          ▌Compact▐           ▌Separate▐        ║
 ║                                                                            ║
 ║ Divider (Comma/Blankspace)           ▌Comma▐             ▌Blankspace▐      ║
 ║                                                                            ║
 ║ Subheading style (Aligned/Run-in)    ▌Aligned▐           ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Subheading indent (≤ turnover)       ▌Indent: 4▐         ▌Indent: 3▐       ║
 ║                                                                            ║
 ║ Subheading prefix ["-"] (Yes/No)     ▌Prefix: No▐        ▌Yes▐             ║
 ╙────────────────────────────────────────────────────────────────────────────╜

         If these settings are correct, press <Enter>; otherwise <F10>.
)"));
  // The doubled brackets in row 5 come from the same overlap: the old value's run opens at column
  // 41, the answer's run opens inside it at 61, and the two end at columns 70 and 71.
  EXPECT_TRUE(AttributesAre(c, R"(
h
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhhhhhhhhhh[hhhhhhhh]]n
n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhh]nnnnnnnnn[hhhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhhh]nnnnnnn[hhhhhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhh]nnnnnnnnnnnn[hhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhh]nnnnnnnnnnn[hhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhh]nnnnnnnnnnnnn[hhhhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhh]nnnnnnnnnnn[hhhhhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhh]nnnnnnnnn[hhhhhhhhh]n
n
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn[hhhhhhhhhh]nnnnnnnn[hhh]n
n
n
h
)",
                            st.scheme));
  // Confirming with Enter must leave this off, although F10 was one of the two keys accepted at
  // that wait.
  EXPECT_FALSE(st.ExitArmed);

  FormatSettings expected;
  expected.SubjectSeparation = SubjectSeparation::kNewPage;
  expected.CharsPerLine = 60;
  expected.LineTurnover = 4;
  expected.VerticalSpacing = VerticalSpacing::kDouble;
  expected.InitialsStyle = InitialsStyle::kSeparate;
  expected.DividerStyle = DividerStyle::kBlankspace;
  // Aligned is the default as well, so this assignment changes nothing; it makes the expected
  // value list each of the nine answers.
  expected.SubheadingStyle = SubheadingStyle::kAligned;
  expected.SubheadingIndent = 3;
  expected.SubheadingPrefix = SubheadingPrefix::kYes;
  EXPECT_EQ(settings, expected);
  // The summary is drawn from the new settings. "New page for subjects" has 21 characters, so it
  // gets no padding, while the shorter values are filled up to 16.
  EXPECT_TRUE(ScreenIs(st.screen, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

Format style - Separator:          ▌New page for subjects▐
               Chars/line:         ▌60 chars.       ▐
               Turnover:           ▌4 chars.        ▐
               Spacing:            ▌Double          ▐
               Initials:           ▌Separate        ▐
               Divider:            ▌Blankspace      ▐
               Subheading style:   ▌Aligned         ▐
               Subheading indent:  ▌3 spaces        ▐
               Subheading prefix:  ▌Yes             ▐
                                   ▌                ▐













)"));
}

// If a field started on the wrong option, Enter would silently replace the user's setting with the
// default. The default settings could not reveal that, so both cases start from others.
TEST_F(SettingsScreenTest, EnterAtEveryFieldKeepsSettingsOtherThanTheDefaults) {
  // The re-coded settings start their fields on the option that stands for them, so Enter keeps
  // Separate initials, a Yes prefix and the Run-in style.
  FormatSettings separate_with_prefix;
  // The indent of 4 stays below the turnover of 8 here, so the prefix is really asked and its Yes
  // comes from pressing Enter, not from the rule that forces a prefix.
  separate_with_prefix.InitialsStyle = InitialsStyle::kSeparate;
  separate_with_prefix.SubheadingPrefix = SubheadingPrefix::kYes;
  FormatSettings run_in;
  // Run-in needs a case of its own because it removes the indent and prefix questions: seven
  // fields and the confirmation take eight Enters instead of ten.
  run_in.SubheadingStyle = SubheadingStyle::kRunIn;
  // Question, then separation, chars, turnover, spacing, initials, divider, style (and for the
  // aligned style indent and prefix), then the confirmation.
  const std::pair<FormatSettings, std::string> cases[] = {
      {separate_with_prefix, "n" + std::string(10, '\r')},
      {run_in, "n" + std::string(8, '\r')},
  };
  // Both passes use one fixture, and the second starts on the summary left by the first. The
  // checks therefore read the newest recorded screen and look at cells which the dialog itself
  // draws.
  for (const auto& [start, keys] : cases) {
    settings = start;
    backend.Type(keys);
    ASSERT_FALSE(Edit(2));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(settings, start);
    // Row 14 is the initials and row 18 the style, two of the settings that differ from the
    // defaults in one case or the other.
    EXPECT_EQ(CellsOf(backend.seen.back(), 14, 61, 13), "▌[unchanged]▐");
    EXPECT_EQ(CellsOf(backend.seen.back(), 18, 61, 13), "▌[unchanged]▐");
  }
}

// The keys are n, f for four lines, 0, four Enters from spacing to style, 3 for the indent, n for
// the prefix and Enter to confirm, which makes the ten waits counted below.
TEST_F(SettingsScreenTest, ZeroCharsPerLineIsUnlimited) {
  // Unlimited: no turnover question, the indent ranges 1-8 whatever the turnover, and an indent
  // equal to the turnover still asks the prefix.
  settings.LineTurnover = 3;
  backend.Type("nf0\r\r\r\r3n\r");
  ASSERT_FALSE(Edit(2));
  const auto& seen = backend.seen;
  ASSERT_EQ(seen.size(), 10u);
  // A first digit of 0 completes the width at once, with no second digit. The wait after it is
  // already the vertical spacing, and the turnover row has been filled in without a question.
  EXPECT_EQ(CellsOf(seen[3], 8, 61, 11), "▌Unlimited▐");
  EXPECT_EQ(CellsOf(seen[3], 10, 61, 18), "▌(not applicable)▐");
  // With a finite width the turnover of 3 would limit this to 1-3.
  EXPECT_EQ(CellsOf(seen[7], 20, 61, 8), "▌(1-8):▐");
  EXPECT_EQ(CellsOf(seen[8], 22, 61, 8), "▌(Y/N):▐");
  EXPECT_EQ(settings.CharsPerLine, kUnlimitedWidth);
  // The turnover is shown as not applicable, but its stored value is kept and not cleared. The
  // indent of 3 equals it, and even so the prefix was asked at seen[8] and the answer No accepted.
  EXPECT_EQ(settings.LineTurnover, 3);
  EXPECT_EQ(settings.SubheadingIndent, 3);
  EXPECT_EQ(settings.SubheadingPrefix, SubheadingPrefix::kNo);
  EXPECT_TRUE(ScreenIs(st.screen, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

Format style - Separator:          ▌Four lines precede subjects /▐
               Chars/line:         ▌Unlimited       ▐
               Turnover:           ▌(not applicable)▐
               Spacing:            ▌Single          ▐
               Initials:           ▌Compact         ▐
               Divider:            ▌Comma           ▐
               Subheading style:   ▌Aligned         ▐
               Subheading indent:  ▌3 spaces        ▐
               Subheading prefix:  ▌No              ▐
                                   ▌                ▐













)"));
}

// A turnover of 1 leaves 1 as the sole possible indent. That indent equals the turnover, which in
// turn forces the prefix to Yes, so both values follow from the one key and the script has no keys
// for them.
TEST_F(SettingsScreenTest, TurnoverOneSetsIndentAndPrefixWithoutAsking) {
  backend.Type("n\r\r1\r\r\r\r\r");
  ASSERT_FALSE(Edit(2));
  // No indent or prefix question: the wait after the style is the confirmation.
  ASSERT_EQ(backend.seen.size(), 9u);
  // The derived values are shown with their labels, "Indent: 1" and "Prefix: Yes", in the answer
  // column. A prefix that was typed appears as plain "Yes", as in the full editing pass.
  EXPECT_TRUE(ScreenIs(backend.seen.back(), R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

   Do you want to use the current settings highlighted below? ▌No▐
 ╓────────────────────────────────────────────────────────────────────────────╖
 ║ Four lines precede subjects /        ▌Four lines precede ▌[unchanged]▐     ║
 ║ New page for subjects                                                      ║
 ║                                                                            ║
 ║ No. of chars/line (0 [=∞] or 30-72)  ▌65 chars.▐         ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Line turnover (1-8 spaces)           ▌Turnover: 8▐       ▌Turnover: 1▐     ║
 ║                                                                            ║
 ║ Vert. spacing (Single/Double/Triple) ▌Single▐            ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Initials (Compact/Separate)          ▌Compact▐           ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Divider (Comma/Blankspace)           ▌Comma▐             ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Subheading style (Aligned/Run-in)    ▌Aligned▐           ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Subheading indent (≤ turnover)       ▌Indent: 4▐         ▌Indent: 1▐       ║
 ║                                                                            ║
 ║ Subheading prefix ["-"] (Yes/No)     ▌Prefix: No▐        ▌Prefix: Yes▐     ║
 ╙────────────────────────────────────────────────────────────────────────────╜

         If these settings are correct, press <Enter>; otherwise <F10>.
)"));
  EXPECT_EQ(settings.LineTurnover, 1);
  EXPECT_EQ(settings.SubheadingIndent, 1);
  EXPECT_EQ(settings.SubheadingPrefix, SubheadingPrefix::kYes);
}

// The turnover is lowered to 4 and the indent then answered with 4. The two are equal, so the
// prefix becomes Yes unasked and the next wait is the confirmation, the tenth.
TEST_F(SettingsScreenTest, IndentEqualToTurnoverForcesThePrefix) {
  backend.Type("n\r\r4\r\r\r\r4\r");
  ASSERT_FALSE(Edit(2));
  ASSERT_EQ(backend.seen.size(), 10u);
  // Row 20 says [unchanged] because the typed 4 is also the current indent, whereas the prefix on
  // row 22 has changed from No to Yes.
  EXPECT_TRUE(ScreenIs(backend.seen.back(), R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

   Do you want to use the current settings highlighted below? ▌No▐
 ╓────────────────────────────────────────────────────────────────────────────╖
 ║ Four lines precede subjects /        ▌Four lines precede ▌[unchanged]▐     ║
 ║ New page for subjects                                                      ║
 ║                                                                            ║
 ║ No. of chars/line (0 [=∞] or 30-72)  ▌65 chars.▐         ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Line turnover (1-8 spaces)           ▌Turnover: 8▐       ▌Turnover: 4▐     ║
 ║                                                                            ║
 ║ Vert. spacing (Single/Double/Triple) ▌Single▐            ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Initials (Compact/Separate)          ▌Compact▐           ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Divider (Comma/Blankspace)           ▌Comma▐             ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Subheading style (Aligned/Run-in)    ▌Aligned▐           ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Subheading indent (≤ turnover)       ▌Indent: 4▐         ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Subheading prefix ["-"] (Yes/No)     ▌Prefix: No▐        ▌Prefix: Yes▐     ║
 ╙────────────────────────────────────────────────────────────────────────────╜

         If these settings are correct, press <Enter>; otherwise <F10>.
)"));
  EXPECT_EQ(settings.LineTurnover, 4);
  EXPECT_EQ(settings.SubheadingIndent, 4);
  EXPECT_EQ(settings.SubheadingPrefix, SubheadingPrefix::kYes);
}

// The prefix is forced when indent and turnover are equal, not when the indent is merely as large
// or larger. This case tells the two apart: 4 is above 2, yet No is still accepted.
TEST_F(SettingsScreenTest, IndentKeptAboveALoweredTurnover) {
  // Enter at the indent keeps 4 although the turnover became 2; the prefix is then asked.
  backend.Type("n\r\r2\r\r\r\r\rn\r");
  ASSERT_FALSE(Edit(2));
  ASSERT_EQ(backend.seen.size(), 11u);
  // The range follows the new turnover although the current indent of 4 lies outside it. Enter
  // keeps the current value without holding it to that range.
  EXPECT_EQ(CellsOf(backend.seen[8], 20, 61, 8), "▌(1-2):▐");
  EXPECT_EQ(settings.LineTurnover, 2);
  EXPECT_EQ(settings.SubheadingIndent, 4);
  EXPECT_EQ(settings.SubheadingPrefix, SubheadingPrefix::kNo);
}

// Six Enters take the fields from separation to divider, then r chooses Run-in and the last Enter
// confirms. The indent and prefix are not asked.
TEST_F(SettingsScreenTest, RunInMakesIndentAndPrefixNotApplicable) {
  backend.Type("n\r\r\r\r\r\rr\r");
  ASSERT_FALSE(Edit(2));
  ASSERT_EQ(backend.seen.size(), 9u);
  // "▌(not applicable)▐" takes 18 cells, so from column 61 it ends at column 78 and just touches
  // the frame in column 79.
  EXPECT_TRUE(ScreenIs(backend.seen.back(), R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

   Do you want to use the current settings highlighted below? ▌No▐
 ╓────────────────────────────────────────────────────────────────────────────╖
 ║ Four lines precede subjects /        ▌Four lines precede ▌[unchanged]▐     ║
 ║ New page for subjects                                                      ║
 ║                                                                            ║
 ║ No. of chars/line (0 [=∞] or 30-72)  ▌65 chars.▐         ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Line turnover (1-8 spaces)           ▌Turnover: 8▐       ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Vert. spacing (Single/Double/Triple) ▌Single▐            ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Initials (Compact/Separate)          ▌Compact▐           ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Divider (Comma/Blankspace)           ▌Comma▐             ▌[unchanged]▐     ║
 ║                                                                            ║
 ║ Subheading style (Aligned/Run-in)    ▌Aligned▐           ▌Run-in▐          ║
 ║                                                                            ║
 ║ Subheading indent (≤ turnover)       ▌Indent: 4▐         ▌(not applicable)▐║
 ║                                                                            ║
 ║ Subheading prefix ["-"] (Yes/No)     ▌Prefix: No▐        ▌(not applicable)▐║
 ╙────────────────────────────────────────────────────────────────────────────╜

         If these settings are correct, press <Enter>; otherwise <F10>.
)"));
  EXPECT_EQ(settings.SubheadingStyle, SubheadingStyle::kRunIn);
  // The stored indent and prefix survive the choice of Run-in; the screens alone replace them with
  // the not applicable text.
  EXPECT_EQ(settings.SubheadingIndent, 4);
  EXPECT_EQ(settings.SubheadingPrefix, SubheadingPrefix::kNo);
  EXPECT_TRUE(ScreenIs(st.screen, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

Format style - Separator:          ▌Four lines precede subjects /▐
               Chars/line:         ▌65 chars.       ▐
               Turnover:           ▌8 chars.        ▐
               Spacing:            ▌Single          ▐
               Initials:           ▌Compact         ▐
               Divider:            ▌Comma           ▐
               Subheading style:   ▌Run-in          ▐
               Subheading indent:  ▌(not applicable)▐
               Subheading prefix:  ▌(not applicable)▐
                                   ▌                ▐













)"));
}

// The current values at column 41 follow the same dependencies as the answers: Run-in rules out
// indent and prefix, and unlimited width rules out the turnover.
TEST_F(SettingsScreenTest, RunInSettingsShowNotApplicableBeforeEditing) {
  settings.SubheadingStyle = SubheadingStyle::kRunIn;
  settings.CharsPerLine = kUnlimitedWidth;
  // True is expected here: no key is scripted, so the dialog stops at the question, and its screen
  // has been recorded by then.
  ASSERT_TRUE(Edit(2));
  EXPECT_TRUE(ScreenIs(backend.seen[0], R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

   Do you want to use the current settings highlighted below? ▌(Y/N):▐
 ╓────────────────────────────────────────────────────────────────────────────╖
 ║ Four lines precede subjects /        ▌Four lines precede subjects /▐       ║
 ║ New page for subjects                                                      ║
 ║                                                                            ║
 ║ No. of chars/line (0 [=∞] or 30-72)  ▌Unlimited▐                           ║
 ║                                                                            ║
 ║ Line turnover (1-8 spaces)           ▌(not applicable)▐                    ║
 ║                                                                            ║
 ║ Vert. spacing (Single/Double/Triple) ▌Single▐                              ║
 ║                                                                            ║
 ║ Initials (Compact/Separate)          ▌Compact▐                             ║
 ║                                                                            ║
 ║ Divider (Comma/Blankspace)           ▌Comma▐                               ║
 ║                                                                            ║
 ║ Subheading style (Aligned/Run-in)    ▌Run-in▐                              ║
 ║                                                                            ║
 ║ Subheading indent (≤ turnover)       ▌(not applicable)▐                    ║
 ║                                                                            ║
 ║ Subheading prefix ["-"] (Yes/No)     ▌(not applicable)▐                    ║
 ╙────────────────────────────────────────────────────────────────────────────╜

                                                                     │ F10:Exit
)"));
}

// With file status 1 the two separation labels and the blank row after them are left out, so each
// remaining setting moves up three rows, the width from row 8 to 5 and the turnover from row 10 to
// 7.
TEST_F(SettingsScreenTest, MergedIndexHasNoSeparation) {
  // A value other than the default is set on purpose, so that the check further down shows the
  // dialog putting it back to four lines for an index without subjects to separate.
  settings.SubjectSeparation = SubjectSeparation::kNewPage;
  // After n, the two digits 72 give the largest width allowed. Eight Enters follow: seven for the
  // fields from turnover to prefix and one for the confirmation.
  backend.Type("n72\r\r\r\r\r\r\r\r");
  ASSERT_FALSE(Edit(1));
  EXPECT_EQ(breaks, kNoSubjectBreak);
  const auto& seen = backend.seen;
  // Fifteen labels from row 5, the frame's bottom on row 20, rows 21-24 empty.
  EXPECT_TRUE(ScreenIs(seen[0], R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

   Do you want to use the current settings highlighted below? ▌(Y/N):▐
 ╓────────────────────────────────────────────────────────────────────────────╖
 ║ No. of chars/line (0 [=∞] or 30-72)  ▌65 chars.▐                           ║
 ║                                                                            ║
 ║ Line turnover (1-8 spaces)           ▌Turnover: 8▐                         ║
 ║                                                                            ║
 ║ Vert. spacing (Single/Double/Triple) ▌Single▐                              ║
 ║                                                                            ║
 ║ Initials (Compact/Separate)          ▌Compact▐                             ║
 ║                                                                            ║
 ║ Divider (Comma/Blankspace)           ▌Comma▐                               ║
 ║                                                                            ║
 ║ Subheading style (Aligned/Run-in)    ▌Aligned▐                             ║
 ║                                                                            ║
 ║ Subheading indent (≤ turnover)       ▌Indent: 4▐                           ║
 ║                                                                            ║
 ║ Subheading prefix ["-"] (Yes/No)     ▌Prefix: No▐                          ║
 ╙────────────────────────────────────────────────────────────────────────────╜




                                                                     │ F10:Exit
)"));
  // The first field is the chars/line on row 5.
  EXPECT_EQ(CellsOf(seen[1], 5, 61, 15), "▌(0 or 30-72):▐");
  // Index 3 and not 2, because the second digit of the width has a wait of its own.
  EXPECT_EQ(CellsOf(seen[3], 7, 61, 8), "▌(1-8):▐");

  // Reset although no separation question was asked and the summary has no line for it.
  EXPECT_EQ(settings.SubjectSeparation, SubjectSeparation::kFourLines);
  EXPECT_EQ(settings.CharsPerLine, 72);
  EXPECT_TRUE(ScreenIs(st.screen, R"(
════════════════╡ Option 9 - FORMAT SORTED INDEX FOR PRINTING ╞═════════════════

Format style - Chars/line:         ▌72 chars.       ▐
               Turnover:           ▌8 chars.        ▐
               Spacing:            ▌Single          ▐
               Initials:           ▌Compact         ▐
               Divider:            ▌Comma           ▐
               Subheading style:   ▌Aligned         ▐
               Subheading indent:  ▌4 spaces        ▐
               Subheading prefix:  ▌No              ▐
                                   ▌                ▐














)"));
  // Eight values on rows 3 to 10 and the blank value line on row 11 put the cursor on row 12.
  EXPECT_EQ(CursorRow(st), 12);
  EXPECT_EQ(CursorColumn(st), 16);
}

// The nine keys change seven settings, ending with r for Run-in, which leads straight to the
// confirmation. F10 therefore comes when there is the most to lose.
TEST_F(SettingsScreenTest, F10AtTheConfirmationDiscardsEveryAnswer) {
  backend.Type("nn402tsbr");
  backend.Key(keys::kF10);
  backend.Type("\r");  // not read: the dialog has ended
  EXPECT_FALSE(Edit(2));
  EXPECT_TRUE(cancelled);
  // The answers are kept apart from the caller's settings until Enter confirms them, so cancelling
  // needs no undoing.
  EXPECT_EQ(settings, FormatSettings{});
  EXPECT_EQ(breaks, kSubjectBreakPending);
  // The last recorded screen proves that F10 was pressed at the confirmation and not in some
  // earlier field.
  EXPECT_EQ(RowUtf8(backend.seen.back(), 25), Place({{10, kConfirm}}));
  // The summary would have put its "Format style - " line on row 3, so finding the question still
  // there shows that the dialog returned without drawing it.
  EXPECT_EQ(Row(3), Place({{4, kQuestion}, {63, "▌No▐"}}));  // the summary never came
}

// F10 is tried at four waits: the question itself, the separation field, the width after its first
// digit, and the divider after several finished fields. The third matters because a number is half
// typed.
TEST_F(SettingsScreenTest, F10InAFieldCancels) {
  for (const std::string& before :
       {std::string(), std::string("n"), std::string("nn4"), std::string("nn40\r\rs")}) {
    // Local values are used in place of the fixture's, so that each round starts from the defaults
    // and a change made by one round cannot carry over into the next.
    FormatSettings s;
    SubjectBreakState b = 0;
    bool ended = false;
    backend.Type(before);
    backend.Key(keys::kF10);
    // False means that F10 alone ended the dialog. If a field ignored it, the script would run out
    // and Run would return true. The keys typed before F10 are printed on failure to tell the
    // rounds apart.
    EXPECT_FALSE(Run([&] { ended = EditFormatSettings(st, 2, s, b); })) << before;
    EXPECT_TRUE(ended) << before;
    EXPECT_EQ(s, FormatSettings{}) << before;
    EXPECT_EQ(b, kSubjectBreakPending);
  }
}

}  // namespace
}  // namespace vx
