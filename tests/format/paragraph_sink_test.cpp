// The layout engine's paragraphs for a styled file: what the print file shows at the unlimited
// width, each paragraph whole with its level and its lead, the subject breaks and the start of
// each new subject in the order the print file has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure.h"
#include "format/layout_engine.h"
#include "layout_harness.h"

namespace vx {
namespace {

// The text with each mark of its citations' parts (a byte 0 and a letter) shown as "{letter}".
std::string Shown(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0' && i + 1 < text.size())
      shown += "{" + std::string(1, text[++i]) + "}";
    else
      shown += text[i];
  }
  return shown;
}

// Writes what the engine hands over, one item a line: "1|text" a subject, "2|lead|text" a
// subheading, "new subject" and the field as read, "break lines" or "break page".
struct Recorder : ParagraphSink {
  std::vector<std::string> items;
  void BeginSubject(std::string_view subject) override {
    items.push_back("new " + std::string(subject));
  }
  void Paragraph(ParagraphLevel level, std::string_view lead, std::string_view text) override {
    items.push_back(level == ParagraphLevel::kSubject
                        ? "1|" + Shown(text)
                        : "2|" + std::string(lead) + "|" + Shown(text));
  }
  void SubjectBreak(SubjectSeparation s) override {
    items.push_back(s == SubjectSeparation::kNewPage ? "break page" : "break lines");
  }
};

std::vector<std::string> Handed(const FormatSettings& settings,
                                const std::vector<test::Entry>& entries,
                                SubjectBreakState breaks = kNoSubjectBreak) {
  Recorder r;
  LayoutState state;
  BeginLayout(state, settings, breaks, test::TestFoldTable(), r);
  for (const test::Entry& e : entries) LayOutRecord(state, e.subject, e.subheading, e.citations);
  FlushPendingLine(state);
  EXPECT_EQ(state.FlaggedLineCount, 0);
  return r.items;
}

const std::string kLong(80, 'x');

TEST(ParagraphSink, AlignedParagraphsAreWholeWithTheirLeads) {
  FormatSettings s = DefaultFormatSettings();
  s.CharsPerLine = 30;  // no line is broken all the same
  s.SubheadingIndent = 3;
  s.SubheadingPrefix = SubheadingPrefix::kYes;
  s.InitialsStyle = InitialsStyle::kSeparate;
  EXPECT_EQ(Handed(s, {{"geometry", "", "6, 12, 23-9, 52 n6, 112, 140-3, " + kLong},
                       {"geometry", "analytic", "90$ n. 2"},
                       {"geometry", "", "000"},
                       {"Bach, C.P.E.{Bach}", "i<works>i", "see also music"}}),
            (std::vector<std::string>{
                // The dash of each range, the words of a reference and its target are marked.
                "new geometry",
                "1|geometry, 6, 12, 23{d}-9, 52 n6, 112, 140{d}-3, " + kLong,
                "2|-  |analytic, 90, n. 2",
                // A repeated subject with no subheading and no citations: its lead alone.
                "2|-  |",
                "new Bach, C.P.E.{Bach}",
                "1|Bach, C. P. E.",
                "2|-  |i<works>i. {w}see also{W} {t}music{T}",
            }));
}

TEST(ParagraphSink, RunInIsOneParagraphASubject) {
  FormatSettings s = DefaultFormatSettings();
  s.SubheadingStyle = SubheadingStyle::kRunIn;
  EXPECT_EQ(Handed(s, {{"geometry", "", "6, 12"},
                       {"geometry", "analytic", "90, 200"},
                       {"geometry", "Riemannian", "67, " + kLong},
                       {"logic", "modal", "5"}}),
            (std::vector<std::string>{
                // The print file's margin-only line before the first entry.
                "1|",
                "new geometry",
                "1|geometry, 6, 12; analytic, 90, 200; Riemannian, 67, " + kLong,
                "new logic",
                "1|logic; modal, 5",
            }));
}

TEST(ParagraphSink, TheBreakComesBetweenTheNamesAndTheFirstSubject) {
  FormatSettings s = DefaultFormatSettings();
  s.SubjectSeparation = SubjectSeparation::kNewPage;
  s.SubheadingStyle = SubheadingStyle::kRunIn;
  EXPECT_EQ(Handed(s, {{"Young, Ann", "letters", "3"}, {"apples", "", "2"}}, kSubjectBreakPending),
            (std::vector<std::string>{"1|", "new Young, Ann", "1|Young, Ann; letters, 3",
                                      "break page", "new apples", "1|apples, 2"}));
  s = DefaultFormatSettings();
  EXPECT_EQ(Handed(s, {{"Young, Ann", "", "3"}, {"apples", "", "2"}}, kSubjectBreakPending),
            (std::vector<std::string>{"new Young, Ann", "1|Young, Ann, 3", "break lines",
                                      "new apples", "1|apples, 2"}));
}

// A new subject whose printed text is empty starts at the margin in the print file: the blanks of
// its subheading's lead are taken off as there.
TEST(ParagraphSink, TheFirstLineOfASubjectLosesItsLeadingBlanks) {
  EXPECT_EQ(Handed(DefaultFormatSettings(), {{"  apples", "", "1"}, {"{pears}", "ripe", "2"}}),
            (std::vector<std::string>{"new   apples", "1|apples, 1", "new {pears}", "2||ripe, 2"}));
}

TEST(ParagraphSink, AParagraphTooLongIsRefusedAsAtTheUnlimitedWidth) {
  FormatSettings s = DefaultFormatSettings();
  s.SubheadingStyle = SubheadingStyle::kRunIn;
  Recorder r;
  LayoutState state;
  BeginLayout(state, s, kNoSubjectBreak, test::TestFoldTable(), r);
  const std::string sub(20000, 's');
  LayOutRecord(state, "geometry", sub + "1", "1");
  try {
    LayOutRecord(state, "geometry", sub + "2", "1");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, kParagraphTooLong);
  }
}

}  // namespace
}  // namespace vx
