// The checks that look at all the records of one subject.
#include "check/subject_run.h"

#include <gtest/gtest.h>

#include <string>

#include "check_harness.h"

namespace vx {
namespace {

using test::CheckText;
using test::Rec;

// Seven citations are one more than the default limit lets pass; the case with six shows the other
// side of it.
const std::string kSeven = "2, 11, 19, 27, 35, 48, 53";

TEST(SubjectRun, ALongStringOfPagesIsReportedOnlyWhereNoSubheadingBreaksItUp) {
  struct Case {
    const char* what;
    std::string records;
    const char* summary;
  };
  // Whether a main entry has subheadings is known only when the next subject begins or the file
  // ends, so its finding depends on the whole run. "gulls, nesting" starts a new run and does not
  // excuse "gales". A subheading is judged by its own citations. In the last case two ranges and
  // four pages make six, and the "storms" record is there to give the reference a target.
  const Case cases[] = {
      {"a main entry alone", Rec("gales", "", kSeven), "13 long-locators"},
      {"six are not too many", Rec("gales", "", "1, 3, 5, 7, 9, 11"), ""},
      {"a main entry with subheadings", Rec("gales", "", kSeven) + Rec("gales", "of 1881", "4"),
       ""},
      {"a subheading", Rec("gales", "", "000") + Rec("gales", "of 1881", kSeven),
       "14 long-locators"},
      {"the next subject has subheadings, not this one",
       Rec("gales", "", kSeven) + Rec("gulls", "nesting", "4"), "13 long-locators"},
      {"ranges count as one each, references not at all",
       Rec("gales", "", "1-3, 5-9, 11, 14, 20, 22; see also storms") + Rec("storms", "", "1"), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckText(test::CheckHeader() + c.records).Summary(), c.summary) << c.what;

  CheckOptions three;
  // With a limit of 3, four citations are too many and both wordings appear: one for a main entry
  // alone, one for a subheading.
  three.MaxLocators = 3;
  const test::Checked r = CheckText(
      test::CheckHeader() + Rec("gales", "", "1, 3, 5, 7") + Rec("gulls", "x", "1, 3, 5, 7"),
      three);
  ASSERT_EQ(r.Summary(), "13 long-locators 14 long-locators");
  EXPECT_EQ(r.findings[0].Text,
            "4 page citations and no subheadings to break them up (more than 3)");
  EXPECT_EQ(r.findings[1].Text, "4 page citations under one subheading (more than 3)");
}

TEST(SubjectRun, APlainSeeStandsOnAHeadingWithoutPageCitations) {
  struct Case {
    const char* what;
    std::string records;
    const char* summary;
  };
  const Case cases[] = {
      {"alone", Rec("lamps", "", "See lights"), ""},
      {"after pages in the field", Rec("lamps", "", "4, 7; see lights"), "13 see-with-pages"},
      {"with pages under a subheading",
       Rec("lamps", "", "See lights") + Rec("lamps", "oil", "000") + Rec("lamps", "wicks", "4"),
       "13 see-with-pages"},
      {"with subheadings that have no pages",
       Rec("lamps", "", "See lights") + Rec("lamps", "oil", "See also lights"), ""},
      {"a See also is no plain See", Rec("lamps", "", "See also lights") + Rec("lamps", "oil", "4"),
       ""},
      {"the next subject's pages are not this heading's",
       Rec("lamps", "", "See lights") + Rec("lanterns", "", "4"), ""},
  };
  for (const Case& c : cases) {
    // The "lights" record gives the references a subject to point to; without it each case would
    // also report a missing target.
    const test::Checked r = CheckText(test::CheckHeader() + c.records + Rec("lights", "", "9"));
    EXPECT_EQ(r.Summary(), c.summary) << c.what;
  }
  const test::Checked r =
      CheckText(test::CheckHeader() + Rec("lamps", "", "See lights") + Rec("lamps", "oil", "000") +
                Rec("lamps", "wicks", "4") + Rec("lights", "", "9"));
  ASSERT_EQ(r.findings.size(), 1u);
  EXPECT_EQ(r.findings[0].Text, "See \"lights\" on a heading that has page citations on line 15");
}

TEST(SubjectRun, SubheadingsThatDifferOnlyInCaseAccentsBlanksPunctuationOrMarkupAreDuplicates) {
  struct Case {
    const char* what;
    std::string records;
    const char* summary;
  };
  // Subheadings are compared in a reduced form, so "Diaries" and "dia ries" both become "diaries".
  // "-" and "." are reduced to nothing, and two empty forms are not taken for duplicates. Text in
  // braces is kept, which tells "x{1}" from "x{2}". The comparison stays within one subject.
  const Case cases[] = {
      {"case", Rec("keepers", "Diaries", "15") + Rec("keepers", "diaries", "14"),
       "14 similar-subheadings"},
      {"blanks", Rec("keepers", "sea walls", "1") + Rec("keepers", "seawalls", "2"),
       "14 similar-subheadings"},
      {"markup", Rec("keepers", "i<Pharos>i", "1") + Rec("keepers", "pharos", "2"),
       "14 similar-subheadings"},
      {"punctuation", Rec("keepers", "sea-walls", "1") + Rec("keepers", "sea walls.", "2"),
       "14 similar-subheadings"},
      {"accents", Rec("keepers", "caf\x82s", "1") + Rec("keepers", "Cafes", "2"),
       "14 similar-subheadings"},
      {"punctuation alone is nothing to compare",
       Rec("keepers", "-", "1") + Rec("keepers", ".", "2"), ""},
      {"words that differ", Rec("keepers", "diaries", "1") + Rec("keepers", "diary", "2"), ""},
      {"hidden text counts", Rec("keepers", "x{1}", "1") + Rec("keepers", "x{2}", "2"), ""},
      {"other subjects", Rec("keepers", "diaries", "1") + Rec("lamps", "Diaries", "2"), ""},
      {"each later one against the first",
       Rec("keepers", "Diaries", "1") + Rec("keepers", "dia ries", "3") +
           Rec("keepers", "diaries", "2"),
       "14 similar-subheadings 15 similar-subheadings"},
  };
  for (const Case& c : cases) {
    // Marked unsorted, so that the records need not be in order.
    const test::Checked r = CheckText(test::CheckHeader("Unsorted") + c.records);
    // The status finding comes first in every case; the blank is added only when more is expected,
    // as the summary has none at its end.
    EXPECT_EQ(r.Summary(), std::string("7 file-status") + (*c.summary ? " " : "") + c.summary)
        << c.what;
  }
  // This header says Sorted, and still there is one finding: the sort keys are equal, and in raw
  // text "D" (0x44) comes before "d" (0x64), so the order is right.
  const test::Checked r = CheckText(test::CheckHeader() + Rec("keepers", "Diaries", "15") +
                                    Rec("keepers", "diaries", "14"));
  ASSERT_EQ(r.findings.size(), 1u);
  EXPECT_EQ(r.findings[0].Text,
            "Differs only in case, accents, blanks, punctuation or markup from \"Diaries\" on line "
            "13");
}

}  // namespace
}  // namespace vx
