// The layout engine record by record: which subject prints, citations and their divider, where
// lines break, markup spans, the names/subjects break, spacing and initials.
#include <gtest/gtest.h>

#include <functional>

#include "files/failure.h"
#include "format/layout_harness.h"

namespace vx {
namespace {

using test::Entry;
using test::LayOutEntries;
using test::Lines;

// Runs small sets of records through the layout engine and compares every byte written, along with
// the flag count and the state of the names/subjects break. The table cases share one path: a case
// adjusts the settings, its entries are laid out in order, the held-back line is flushed, and the
// results are compared. The separate tests at the end drive the engine by hand, to reach the
// paragraph size limit, the progress calls and the reuse of one state for two runs.
struct LayoutCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(FormatSettings&)> setup;  // applied to 30 chars/line, other defaults
  std::vector<Entry> entries;
  std::string expected;
  // Paragraphs marked with ### after a cut inside a word. A paragraph cut twice still counts once.
  std::int64_t flagged = 0;
  // The state handed to BeginLayout. Only a pending break can be written, so with the default even
  // a name followed by a subject gets no break.
  SubjectBreakState breaks = kNoSubjectBreak;
  // The state after the last entry: a pending break turns to written at the first subject, and
  // stays pending if there were only names.
  SubjectBreakState breaks_after = kNoSubjectBreak;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

// Keeps the default settings, apart from the 30 characters a line that the test sets beforehand.
void Defaults(FormatSettings&) {}

// Expected lines start with a margin of 7 blanks that does not count towards the width. By default
// a subheading is indented by 4 (11 blanks in all) and a continued line by 8 (15 blanks), and both
// indents do use up width. Citations of exactly "000" print nothing, so the line-break cases use
// them to test the subject text alone. A blank must lie past half the room to end a line: at 31
// characters the blank in position 16 is refused, while the one in position 17 is taken.
const LayoutCase kCases[] = {
    // Which subject prints, and where the citations go.
    {"RepeatedSubjectPrintsOnlyItsSubheadings",
     Defaults,
     {{"logic", "", "5"}, {"logic", "modal", "7"}, {"logic", "", "9"}},
     Lines({"       logic, 5", "           modal, 7", "           , 9"})},
    {"SubjectWithSubheadingStandsAlone",
     Defaults,
     {{"geometry", "analytic", "90"}},
     Lines({"       geometry", "           analytic, 90"})},
    {"NewSubjectStartsAtTheMargin", Defaults, {{"  zeta", "", "3"}}, Lines({"       zeta, 3"})},
    {"TripleZeroMeansNoCitations",
     Defaults,
     {{"logic", "", "000"}, {"logic", "modal", "000"}, {"sets", "", "0000"}},
     Lines({"       logic", "           modal", "       sets, 0000"})},
    {"EmptyCitationsStillPrintTheDivider",
     Defaults,
     {{"logic", "", ""}},
     Lines({"       logic, "})},
    {"ProblemFlagIsPrinted",
     Defaults,
     {{"logic", "", "### 12, 14"}},
     Lines({"       logic, ### 12, 14"})},
    {"HiddenTextInSubjectAndSubheading",
     Defaults,
     {{"St. Louis{Saint Louis}", "{2}second city", "4"}},
     Lines({"       St. Louis", "           second city, 4"})},
    {"HiddenTextInCitationsAndTheBlankBeforeAComma",
     Defaults,
     {{"logic", "", "12 {twelve}, 30"}},
     Lines({"       logic, 12, 30"})},
    {"UnmatchedBraceIsPrinted",
     Defaults,
     {{"alpha {beta", "", "4"}},
     Lines({"       alpha {beta, 4"})},
    {"BlankspaceDivider",
     [](FormatSettings& s) { s.DividerStyle = DividerStyle::kBlankspace; },
     {{"logic", "", "23, 55"}},
     Lines({"       logic 23, 55"})},
    {"DollarIsACommaInsideACitation",
     Defaults,
     {{"logic", "", "12$ 14"}},
     Lines({"       logic, 12, 14"})},
    {"SeeAlsoAfterCitations",
     [](FormatSettings& s) { s.CharsPerLine = 65; },
     {{"logic", "", "23, 55, See also geometry"},
      {"sets", "", "5; see also logic"},
      {"maps", "", "7. See also geometry"}},
     Lines({"       logic, 23, 55. See also geometry", "       sets, 5. see also logic",
            "       maps, 7. See also geometry"})},
    {"SeeAlsoAloneTakesThePeriodFromTheDivider",
     Defaults,
     {{"logic", "", "See also geometry"}},
     Lines({"       logic. See also geometry"})},
    {"SeeAlsoAloneAfterBlankspace",
     [](FormatSettings& s) { s.DividerStyle = DividerStyle::kBlankspace; },
     {{"logic", "", "See also geometry"}},
     Lines({"       logic See also geometry"})},

    // Where a line breaks.
    {"ParagraphOfExactlyTheWidthIsOneLine",
     Defaults,
     {{"abcdefghij abcdefghij abcdefgh", "", "000"}},
     Lines({"       abcdefghij abcdefghij abcdefgh"})},
    {"BlankJustPastTheWidthFillsTheLine",
     Defaults,
     {{"abcdefghij abcdefghij abcdefgh xyz", "", "000"}},
     Lines({"       abcdefghij abcdefghij abcdefgh", "               xyz"})},
    {"BlanksAtTheBreakLeaveTheLineEndAndTheRestIsTrimmed",
     Defaults,
     {{"abcdefghij abcdefghij abcdefgh  xyz  ", "", "000"},
      {"abcdefghij abcdefghij abcdefg  uvw", "", "000"}},
     Lines({"       abcdefghij abcdefghij abcdefgh", "               xyz",
            "       abcdefghij abcdefghij abcdefg ", "               uvw"})},
    {"BlankAtHalfTheRoomRefusedForAHyphen",
     [](FormatSettings& s) { s.CharsPerLine = 31; },
     {{"abcdefghijklmno ABCDEFGH-IJKLMNOPQRST", "", "000"}},
     Lines({"       abcdefghijklmno ABCDEFGH-", "               IJKLMNOPQRST"})},
    {"BlankAtHalfTheRoomRefusedForAHardBreak",
     [](FormatSettings& s) { s.CharsPerLine = 31; },
     {{"abcdefghijklmno ABCDEFGHIJKLMNOPQRST", "", "000"}},
     Lines({"       abcdefghijklmno ABCDEFGHIJKLMN-", "               OPQRST ###"}),
     1},
    {"BlankJustPastHalfTheRoomTaken",
     [](FormatSettings& s) { s.CharsPerLine = 31; },
     {{"abcdefghijklmnop ABCDEFGHIJKLMNOPQRST", "", "000"}},
     Lines({"       abcdefghijklmnop", "               ABCDEFGHIJKLMNOPQRST"})},
    {"HyphenAtTheWidthEndsTheLine",
     Defaults,
     {{"abcdefghijklmnopqrstuvwxyzabc-defgh", "", "000"}},
     Lines({"       abcdefghijklmnopqrstuvwxyzabc-", "               defgh"})},
    {"HyphenJustPastTheWidthIsNotUsed",
     Defaults,
     {{"abcdefghijklmnopqrstuvwxyzabcd-efgh", "", "000"}},
     Lines({"       abcdefghijklmnopqrstuvwxyzabc-", "               d-efgh ###"}),
     1},
    {"SlashEndsTheLine",
     Defaults,
     {{"abcdefghijklmnopqrstuvwxy/zabcdefgh", "", "000"}},
     Lines({"       abcdefghijklmnopqrstuvwxy/", "               zabcdefgh"})},
    {"QualifyingBlankPreferredToALaterHyphen",
     Defaults,
     {{"abcdefghijklmnopqrst uvwxyzab-cdefgh", "", "000"}},
     Lines({"       abcdefghijklmnopqrst", "               uvwxyzab-cdefgh"})},
    {"TwoHardBreaksFlagTheParagraphOnce",
     Defaults,
     {{"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij", "", "000"}},
     Lines({"       abcdefghijabcdefghijabcdefghi-", "               jabcdefghijabcdefghij-",
            "               abcdefghijabcdefghij", "               ###"}),
     1},
    {"IndentBeyondTheTurnover",
     [](FormatSettings& s) {
       // The turnover is smaller than the indent, so the continued line starts to the left of the
       // first: 7 + 6 = 13 blanks, then 7 + 2 = 9. The first line uses 6 + 23 = 29 of the 30
       // characters, and " 356," would take it to 34.
       s.LineTurnover = 2;
       s.SubheadingIndent = 6;
     },
     {{"geometry", "analytic", "90, 200, 321, 356, 370, 400"}},
     Lines({"       geometry", "             analytic, 90, 200, 321,", "         356, 370, 400"})},

    // Markup spans.
    {"MarkupPairsTakeNoRoomInTheLine",
     Defaults,
     {{"i<Principia Mathematica>i", "", "1, 2, 3, 4"}},
     Lines({"       i<Principia Mathematica>i, 1, 2,", "               3, 4"})},
    {"BreakDecidedOnTheLengthWithMarkup",
     Defaults,
     {{"b<abcdefghij klmnopqrst>b uvwxy", "", "000"}},
     Lines({"       b<abcdefghij klmnopqrst>b", "               uvwxy"})},
    {"FittingSpanIsNotCutAfterItsLastLetter",
     Defaults,
     {{"b<abcdefghijabcdefghijabcdefgh>b", "", "000"}},
     Lines({"       b<abcdefghijabcdefghijabcdefgh>b"})},
    {"OpenSpanClosedAndReopened",
     Defaults,
     {{"b<The quite long i<bold title>i that wraps here>b", "", "000"}},
     Lines({"       b<The quite long i<bold title>i that>b", "               b<wraps here>b"})},
    {"LoneAngleAtTheStartOfALineIsNotASpan",
     Defaults,
     {{"<aaaa bbbb cccc dddd eeee ffff gggg", "", "000"}},
     Lines({"       <aaaa bbbb cccc dddd eeee ffff", "               gggg"})},
    {"NestedSpansClosedInnermostFirstInSmallLetters",
     Defaults,
     {{"B<aaaa i<bbbb cccc dddd eeee ffff gggg>i>B", "", "000"}},
     Lines({"       B<aaaa i<bbbb cccc dddd eeee ffff>i>b", "               b<i<gggg>i>B"})},

    // Unlimited width.
    {"UnlimitedWidthNeverBreaks",
     [](FormatSettings& s) { s.CharsPerLine = kUnlimitedWidth; },
     {{"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda", "", "1"},
      {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij", "", "000"}},
     Lines({"       alpha beta gamma delta epsilon zeta eta theta iota kappa lambda, 1",
            "       abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"})},
    {"UnlimitedRunInSubjectIsOneLine",
     [](FormatSettings& s) {
       // In run-in style a subject's line is held back while its subheadings are added, and is
       // written when another subject starts or at the final flush. The first subject finds
       // nothing held back, which gives the line with only the margin at the top of the expected
       // text.
       s.CharsPerLine = kUnlimitedWidth;
       s.SubheadingStyle = SubheadingStyle::kRunIn;
     },
     {{"geometry", "", "6, 12"},
      {"geometry", "analytic", "90, 200"},
      {"geometry", "Riemannian", "67, 402"}},
     Lines({"       ", "       geometry, 6, 12; analytic, 90, 200; Riemannian, 67, 402"})},

    {"EmptySubjectOfTheFirstRecordRepeatsWithNothingHeldBack",
     [](FormatSettings& s) { s.SubheadingStyle = SubheadingStyle::kRunIn; },
     {{"", "preface", "1"}},
     Lines({"       preface, 1"})},

    // The break between names and subjects, and vertical spacing.
    {"DoubleSpacingAroundTheFourLineBreak",
     [](FormatSettings& s) { s.VerticalSpacing = VerticalSpacing::kDouble; },
     {{"Adams", "", "1"}, {"apples", "", "2"}, {"zebra", "", "3"}},
     Lines({"       Adams, 1", "", "", "", "", "", "       apples, 2", "", "       zebra, 3", ""}),
     0,
     kSubjectBreakPending,
     kSubjectBreakWritten},
    {"TripleSpacingAroundThePageBreak",
     [](FormatSettings& s) {
       // Triple spacing puts two empty lines after each paragraph, and these come before the break
       // as well. The form feed takes the place of the four empty lines and has its own CR LF; no
       // spacing follows it.
       s.VerticalSpacing = VerticalSpacing::kTriple;
       s.SubjectSeparation = SubjectSeparation::kNewPage;
     },
     {{"Adams", "", "1"}, {"apples", "", "2"}},
     Lines({"       Adams, 1", "", "", "\f", "       apples, 2", "", ""}),
     0,
     kSubjectBreakPending,
     kSubjectBreakWritten},
    {"RunInBreakFollowsTheHeldBackLine",
     [](FormatSettings& s) {
       // The held-back names line has to be written before the break, or the break would land
       // above the last name. Double spacing adds one empty line after each written line, the
       // margin-only one included, so five empty lines separate the two parts: one of spacing and
       // four of the break.
       s.SubheadingStyle = SubheadingStyle::kRunIn;
       s.VerticalSpacing = VerticalSpacing::kDouble;
     },
     {{"Adams", "", "1"}, {"Adams", "Jr.", "2"}, {"apples", "", "3"}},
     Lines({"       ", "", "       Adams, 1; Jr., 2", "", "", "", "", "", "       apples, 3", ""}),
     0,
     kSubjectBreakPending,
     kSubjectBreakWritten},
    {"SortTextDecidesTheSubjectBreak",
     Defaults,
     {{"Adams", "", "1"}, {"e. e. cummings{Cummings}", "", "2"}, {"apples", "", "3"}},
     Lines({"       Adams, 1", "       e. e. cummings, 2", "", "", "", "", "       apples, 3"}),
     0,
     kSubjectBreakPending,
     kSubjectBreakWritten},
    {"NamesOnlyWriteNoBreak",
     Defaults,
     {{"Adams", "", "1"}, {"Adams", "apples", "2"}, {"8th Army", "", "3"}},
     Lines({"       Adams, 1", "           apples, 2", "       8th Army, 3"}),
     0,
     kSubjectBreakPending,
     kSubjectBreakPending},
    {"MergedIndexHasNoBreak",
     Defaults,
     {{"Adams", "", "1"}, {"apples", "", "2"}},
     Lines({"       Adams, 1", "       apples, 2"})},

    // Initials.
    {"SeparateInitials",
     [](FormatSettings& s) { s.InitialsStyle = InitialsStyle::kSeparate; },
     {{"Bach, C.P.E.", "", "5"}, {"Bach,  J. S.", "", "6"}},
     Lines({"       Bach, C. P. E., 5", "       Bach, J. S., 6"})},
    {"CompactInitialsAsStored",
     Defaults,
     {{"Bach, C.P.E.", "", "5"}, {"Bach,  J. S.", "", "6"}},
     Lines({"       Bach, C.P.E., 5", "       Bach,  J. S., 6"})},
};

class LayoutCaseTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCaseTest, WritesTheExpectedLines) {
  const LayoutCase& c = GetParam();
  FormatSettings s;
  // Set before the case's own setup runs, so that a case can still choose another width.
  s.CharsPerLine = 30;
  c.setup(s);
  const auto out = LayOutEntries(s, c.entries, c.breaks);
  // Compares the whole text, so blanks at line ends and the final CR LF count too.
  EXPECT_EQ(out.text, c.expected);
  EXPECT_EQ(out.flagged, c.flagged);
  EXPECT_EQ(out.breaks, c.breaks_after);
}

INSTANTIATE_TEST_SUITE_P(Engine, LayoutCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is 32767 bytes of paragraph text, and the 7 blanks of the margin are not part of it.
// The unlimited width keeps the text on one line, and the citations "000" add nothing, so the
// length of the subject is the length of the paragraph.
TEST(LayoutEngine, ParagraphBeyondTheTextLimitIsRefused) {
  FormatSettings s;
  s.CharsPerLine = kUnlimitedWidth;
  auto written = LayOutEntries(s, {{std::string(32767, 'a'), "", "000"}});
  EXPECT_EQ(written.text, "       " + std::string(32767, 'a') + "\r\n");

  try {
    LayOutEntries(s, {{std::string(32768, 'a'), "", "000"}});
    // Reached only if nothing was thrown. FAIL records the failure and returns from the test, so
    // the handler below does not see it.
    FAIL() << "a paragraph of 32768 bytes was laid out";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, kParagraphTooLong);
  }
}

TEST(LayoutEngine, RunInSubjectGrowingBeyondTheLimitIsRefusedUnwritten) {
  FormatSettings s;
  s.CharsPerLine = kUnlimitedWidth;
  s.SubheadingStyle = SubheadingStyle::kRunIn;
  StringSink sink;
  LayoutState state;
  // The layout is driven by hand here, because the test has to look at the held-back line between
  // records and must not flush it.
  BeginLayout(state, s, kNoSubjectBreak, test::TestFoldTable(), sink);
  // Each subheading adds "; " and 998 letters to the one held-back line: 1 + 1000 k bytes.
  const std::string sub(998, 'x');
  for (int k = 1; k <= 32; ++k) LayOutRecord(state, "s", sub, "000");
  // The margin is not stored in the held-back line: 1 + 32 * 1000 = 32001 bytes, still under
  // 32767. One more subheading would make it 33001.
  EXPECT_EQ(state.PendingLine.size(), 32001u);
  try {
    LayOutRecord(state, "s", sub, "000");
    FAIL() << "the held-back line grew beyond the limit";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, kParagraphTooLong);
  }
  // Only the margin-only line from the start of the first subject has been written. The refused
  // subject leaves no partial line in the output.
  EXPECT_EQ(sink.text, "       \r\n");
}

TEST(LayoutEngine, WriteEmptyLinesAndProgress) {
  StringSink sink;
  LayoutState state;
  // Keeps the record count of each progress call, so that the test can check both the values and
  // their order.
  struct Shown : RunProgress {
    void Counted(const RunCounts& counts) override { records.push_back(counts.Read1); }
    std::vector<std::uint64_t> records;
  } shown;
  BeginLayout(state, FormatSettings{}, kNoSubjectBreak, test::TestFoldTable(), sink, shown);
  // Writes bare line ends without the margin, unlike the empty first line of a run-in layout.
  WriteEmptyLines(state, 3);
  EXPECT_EQ(sink.text, "\r\n\r\n\r\n");
  RunCounts counts;
  counts.Read1 = 1;
  ShowRecordProgress(state, counts);
  counts.Read1 = 40000;
  ShowRecordProgress(state, counts);
  // Both calls come through, the first record's included, and the counts arrive unchanged.
  EXPECT_EQ(shown.records, (std::vector<std::uint64_t>{1, 40000}));
  // The number is padded with blanks on the right to 16 characters. The second value is beyond 32
  // bits, so a narrower count would show the wrong digits.
  EXPECT_EQ(RecordProgressText(7), "7               ");
  EXPECT_EQ(RecordProgressText(5000000000LL), "5000000000      ");
}

TEST(LayoutEngine, BeginLayoutStartsAfreshEachRun) {
  FormatSettings s;
  s.CharsPerLine = 30;
  StringSink first;
  LayoutState state;
  BeginLayout(state, s, kSubjectBreakPending, test::TestFoldTable(), first);
  // At 45 letters with no blank, hyphen or slash, the word must be cut to fit 30 characters, which
  // raises the flag count. Its capital also places it among the names, so the next record sets off
  // the break.
  LayOutRecord(state, "Pneumonoultramicroscopicsilicovolcanoconiosis", "", "1");
  LayOutRecord(state, "apples", "", "2");
  EXPECT_EQ(state.FlaggedLineCount, 1);
  EXPECT_EQ(state.BreakState, kSubjectBreakWritten);

  StringSink second;
  // The same state object is used again on purpose: the flag count, the break state and the
  // previous subject from the first run must all be gone.
  BeginLayout(state, s, kSubjectBreakPending, test::TestFoldTable(), second);
  EXPECT_EQ(state.FlaggedLineCount, 0);
  LayOutRecord(state, "apples", "", "2");
  // The break is written although no name came before it in this run. "apples" also prints as a
  // new subject; had the last subject of the first run been remembered, it would count as a repeat
  // and print only its citations, indented.
  EXPECT_EQ(second.text, Lines({"", "", "", "", "       apples, 2"}));
}

}  // namespace
}  // namespace vx
