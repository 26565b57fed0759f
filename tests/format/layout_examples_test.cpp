// The four documented layouts of the geometry entries and of a word too long for the line,
// byte for byte: margins, turnover and subheading indents, line ends.
#include <gtest/gtest.h>

#include "format/layout_harness.h"

namespace vx {
namespace {

using test::Entry;
using test::LayOutEntries;

// Lays out three records of one subject in the aligned, run-in and prefixed styles, then a single
// word longer than the line. Since the subject repeats, only the first record prints it and the
// others appear as subheadings. Each test sets its own width and indents, and compares the
// complete output, line ends included.
const std::vector<Entry> kGeometryAligned = {
    {"geometry", "", "6, 12, 23-9, 52 n6, 112, 140-3"},
    {"geometry", "analytic", "90, 200, 321, 356, 370"},
    {"geometry", "Riemannian", "67, 402"},
};

const std::vector<Entry> kGeometryShort = {
    {"geometry", "", "6, 12"},
    {"geometry", "analytic", "90, 200"},
    {"geometry", "Riemannian", "67, 402"},
};

TEST(LayoutExamples, AlignedSubheadingsWithTurnover) {
  FormatSettings s;
  s.CharsPerLine = 31;
  s.LineTurnover = 8;
  s.SubheadingIndent = 4;
  s.SubheadingPrefix = SubheadingPrefix::kNo;
  const auto out = LayOutEntries(s, kGeometryAligned);
  // The subheading's indent counts towards the width: 4 + 23 = 27 characters up to "321,", and "
  // 356," would make 32, one more than the 31 allowed.
  EXPECT_EQ(out.text,
            "       geometry, 6, 12, 23-9, 52 n6,\r\n"
            "               112, 140-3\r\n"
            "           analytic, 90, 200, 321,\r\n"
            "               356, 370\r\n"
            "           Riemannian, 67, 402\r\n");
  EXPECT_EQ(out.flagged, 0);
}

TEST(LayoutExamples, RunInSubheadings) {
  FormatSettings s;
  s.CharsPerLine = 30;
  s.LineTurnover = 3;
  s.SubheadingStyle = SubheadingStyle::kRunIn;
  const auto out = LayOutEntries(s, kGeometryShort);
  // The text up to "90," is exactly 30 characters, so the blank after it ends the line and is
  // dropped. The next line starts at 7 + 3 blanks.
  EXPECT_EQ(out.text,
            "       \r\n"
            "       geometry, 6, 12; analytic, 90,\r\n"
            "          200; Riemannian, 67, 402\r\n");
  EXPECT_EQ(out.flagged, 0);
}

TEST(LayoutExamples, PrefixedSubheadings) {
  FormatSettings s;
  s.CharsPerLine = 30;
  s.LineTurnover = 3;
  s.SubheadingIndent = 3;
  s.SubheadingPrefix = SubheadingPrefix::kYes;
  const auto out = LayOutEntries(s, kGeometryShort);
  // The hyphen replaces the first blank of the indent, so the text still starts 3 characters after
  // the margin.
  EXPECT_EQ(out.text,
            "       geometry, 6, 12\r\n"
            "       -  analytic, 90, 200\r\n"
            "       -  Riemannian, 67, 402\r\n");
}

TEST(LayoutExamples, HardBreakInsideAWordIsFlagged) {
  FormatSettings s;
  s.CharsPerLine = 30;
  s.LineTurnover = 8;
  const auto out = LayOutEntries(s, {{"Pneumonoultramicroscopicsilicovolcanoconiosis", "", "1"}});
  // The cut leaves 29 letters and a hyphen. The second line has 30 - 8 = 22 characters of room and
  // uses 19, so " ###" does not fit and moves to a line of its own.
  EXPECT_EQ(out.text,
            "       Pneumonoultramicroscopicsilic-\r\n"
            "               ovolcanoconiosis, 1\r\n"
            "               ###\r\n");
  EXPECT_EQ(out.flagged, 1);
}

}  // namespace
}  // namespace vx
