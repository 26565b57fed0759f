// Cross references: which targets count as subjects of the file, and the circles of plain See
// references.
#include "check/cross_references.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/see_circles.h"
#include "check_harness.h"

namespace vx {
namespace {

using test::CheckText;
using test::Rec;

TEST(CrossReferences, ATargetIsFoundByTheSortKeyOfItsSubject) {
  struct Case {
    const char* what;
    const char* sort_words;
    const char* subject;
    const char* target;
    bool found;
  };
  // A target may go on after a comma into a subheading, and that subheading need not exist:
  // "Abernethy, Clara, diaries of" is found although the subject's one subheading is "training".
  // The cut is made in the target and not in the subject, so "keepers" does not find "keepers,
  // training". A subject with text in braces can be reached both by its printed form and by its
  // sort text.
  const Case cases[] = {
      {"the same text", test::kMergedLetters, "lights", "lights", true},
      {"capitals and blanks letter by letter", test::kMergedLetters, "fog signals", "Fog Signals",
       true},
      {"ignored words", test::kMergedLetters, "lights", "the lights", true},
      {"apostrophes and hyphens", test::kMergedLetters, "O'Brien", "obrien", true},
      {"markup pairs of the subject", test::kMergedLetters, "i<Pharos>i (tender)",
       "Pharos (tender)", true},
      {"markup pairs of the target", test::kMergedLetters, "Pharos", "i<Pharos>i", true},
      {"the printed form of a subject with sort text", test::kMergedLetters,
       "Bell Rock{Bell Rock lighthouse}", "Bell Rock", true},
      {"the sort text of a subject", test::kMergedLetters, "Bell Rock{Bell Rock lighthouse}",
       "Bell Rock lighthouse", true},
      {"a target with sort text of its own", test::kMergedLetters, "St.{Saint} Kilda",
       "St.{Saint} Kilda", true},
      {"a subject and a subheading", test::kMergedLetters, "keepers", "keepers, training", true},
      {"a name with a comma", test::kMergedLetters, "Abernethy, Clara", "Abernethy, Clara", true},
      {"a name and a subheading", test::kMergedLetters, "Abernethy, Clara",
       "Abernethy, Clara, diaries of", true},
      {"names and subjects in one alphabet for references", test::kNamesWords, "lights", "Lights",
       true},
      {"word by word a blank counts", test::kNamesWords, "fog signals", "fogsignals", false},
      {"another word", test::kMergedLetters, "lights", "lamps", false},
      {"a subheading is no subject", test::kMergedLetters, "keepers", "training", false},
      {"only the subject before a comma", test::kMergedLetters, "keepers, training", "keepers",
       false},
  };
  for (const Case& c : cases) {
    // The records need not be in order for this: the file is marked unsorted.
    const std::string file = test::CheckHeader("Unsorted", c.sort_words) +
                             Rec("aaa", "", "See also " + std::string(c.target)) +
                             Rec(c.subject, "", "12") + Rec(c.subject, "training", "13");
    EXPECT_EQ(CheckText(file).Summary(),
              c.found ? "7 file-status" : "7 file-status 13 see-also-target")
        << c.what;
  }
}

// The targets are settled when the whole file is read, so their findings come after the others.
TEST(CrossReferences, EveryTargetOfAReferenceIsSettledAtTheEnd) {
  const std::string file = test::CheckHeader() + Rec("beacons", "", "See also lamps; lights.") +
                           Rec("lights", "", "See beacons; buoys") +
                           Rec("lights", "oil", "4; see also lamps");
  const test::Checked r = CheckText(file);
  ASSERT_EQ(r.Summary(), "14 see-with-pages 13 see-also-target 14 see-target 15 see-also-target");
  EXPECT_EQ(r.findings[1].Text, "See also \"lamps\" names no subject of the index");
  EXPECT_EQ(r.findings[2].Text, "See \"buoys\" names no subject of the index");
  // The finding belongs to the record that holds the reference, so it carries that record's
  // subheading.
  EXPECT_EQ(r.findings[3].Subheading, "oil");
}

TEST(CrossReferences, AReferenceWithoutATargetPointsNowhere) {
  // Neither the page before "See also" nor the semicolon after "See" counts as a target. Such a
  // reference is reported under the same kind as one with an unknown target, but with its own
  // text.
  const test::Checked r = CheckText(test::CheckHeader() + Rec("beacons", "", "12. See also") +
                                    Rec("buoys", "", "See ;") + Rec("coffee", "", "coffee also"));
  ASSERT_EQ(r.Summary(), "13 see-also-target 14 see-target 15 see-also-target");
  EXPECT_EQ(r.findings[0].Text, "See also names no heading");
  EXPECT_EQ(r.findings[1].Text, "See names no heading");
}

TEST(CrossReferences, PlainSeeReferencesThatGoRoundAreOneFindingEach) {
  const std::string file = test::CheckHeader() + Rec("alpha", "", "See beta") +
                           Rec("beta", "", "See gamma") + Rec("delta", "", "See epsilon") +
                           Rec("epsilon", "", "See delta") + Rec("gamma", "", "See alpha") +
                           Rec("gamma", "sub", "12") + Rec("zeta", "", "3");
  const test::Checked r = CheckText(file);
  // "beta" is only a See, yet "alpha" gets no see-to-see finding: references inside a circle are
  // reported by the circle alone.
  ASSERT_EQ(r.Summary(), "17 see-with-pages 13 see-circle 15 see-circle");
  EXPECT_EQ(r.findings[1].Text,
            "See references go round in a circle: alpha -> beta -> gamma -> alpha");
  EXPECT_EQ(r.findings[2].Text, "See references go round in a circle: delta -> epsilon -> delta");
}

// A reference to the entry it stands in, and one to a heading that only sends the reader on.
TEST(CrossReferences, ReferencesThatLeadNowhereNew) {
  struct Case {
    const char* what;
    std::string records;
    const char* summary;
  };
  const Case cases[] = {
      {"a See also to its own subject", Rec("lights", "", "4; see also Lights."), "13 see-self"},
      {"a See to itself", Rec("lights", "", "See lights"), "13 see-self"},
      {"a subheading to its subject",
       Rec("lights", "", "4") + Rec("lights", "oil", "See also lights"), "14 see-self"},
      {"a subheading to itself",
       Rec("lights", "", "4") + Rec("lights", "oil", "5; see also lights, oil"), "14 see-self"},
      {"a subheading to another of its subject",
       Rec("lights", "", "4") + Rec("lights", "oil", "5; see also lights, wicks") +
           Rec("lights", "wicks", "6"),
       ""},
      {"the printed form of its subject",
       Rec("Bell Rock{Bell Rock light}", "", "4; see also Bell Rock"), "13 see-self"},
      {"a See to a See",
       Rec("lamps", "", "See lanterns") + Rec("lanterns", "", "See lights") +
           Rec("lights", "", "9"),
       "13 see-to-see"},
      {"a See also to a See",
       Rec("lamps", "", "3; see also lanterns") + Rec("lanterns", "", "See lights") +
           Rec("lights", "", "9"),
       "13 see-to-see"},
      {"from a subheading",
       Rec("lamps", "", "3") + Rec("lamps", "oil", "See lanterns") +
           Rec("lanterns", "", "See lights") + Rec("lights", "", "9"),
       "14 see-to-see"},
      {"a See on a heading with subheadings is more than a See",
       Rec("lamps", "", "See lanterns") + Rec("lanterns", "", "See lights") +
           Rec("lanterns", "brass", "000") + Rec("lights", "", "9"),
       ""},
      {"a See with a See also is more than a See",
       Rec("lamps", "", "See lanterns") + Rec("lanterns", "", "See lights; see also wicks") +
           Rec("lights", "", "9") + Rec("wicks", "", "8"),
       ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckText(test::CheckHeader() + c.records).Summary(), c.summary) << c.what;
  const test::Checked r =
      CheckText(test::CheckHeader() + Rec("lamps", "", "See lanterns") +
                Rec("lanterns", "", "See lights; wicks") + Rec("lights", "", "9; see also lights") +
                Rec("wicks", "", "2"));
  ASSERT_EQ(r.Summary(), "15 see-self 13 see-to-see");
  EXPECT_EQ(r.findings[0].Text, "See also \"lights\" names the entry it stands in");
  // The message quotes the whole See of the heading, with both of its targets.
  EXPECT_EQ(r.findings[1].Text,
            "See \"lanterns\" names a heading that is only a See: lanterns, See lights; wicks");
}

TEST(FindSeeCircles, FindsEachGroupOnceByItsFirstReference) {
  struct Case {
    const char* what;
    std::vector<SeeEdge> edges;
    std::vector<std::vector<std::size_t>> circles;
  };
  // An edge gives the heading it leaves, the heading it reaches and the number of its reference; a
  // circle is the list of those numbers in the order they are followed. In the tail case edge 0
  // leads from 9 into the circle without being part of it, so the answer starts at 1. In the
  // shortest case 1 -> 2 -> 1 uses edges 0 and 4, and the longer round over 3 and 4 is not listed
  // besides, because it shares headings with the first.
  const Case cases[] = {
      {"none", {}, {}},
      {"a chain", {{1, 2, 0}, {2, 3, 1}, {3, 4, 2}}, {}},
      {"a heading to itself", {{7, 7, 0}}, {{0}}},
      {"three round, found from the first reference",
       {{2, 3, 0}, {3, 1, 1}, {1, 2, 2}},
       {{0, 1, 2}}},
      {"a tail into a circle", {{9, 1, 0}, {1, 2, 1}, {2, 1, 2}}, {{1, 2}}},
      {"the shortest way back", {{1, 2, 0}, {2, 3, 1}, {3, 4, 2}, {4, 1, 3}, {2, 1, 4}}, {{0, 4}}},
      {"two circles", {{5, 6, 0}, {1, 2, 1}, {6, 5, 2}, {2, 1, 3}}, {{0, 2}, {1, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindSeeCircles(c.edges), c.circles) << c.what;
}

TEST(FindSeeCircles, ALongCircleNeedsNoDeepStack) {
  std::vector<SeeEdge> edges;
  // A search that called itself once for every heading would go 200000 calls deep and could
  // exhaust the stack.
  const std::size_t n = 200000;
  // The modulo closes the ring: the last edge, n - 1, leads from heading n - 1 back to 0. That is
  // why it must be the last one in the circle.
  for (std::size_t i = 0; i < n; ++i) edges.push_back({i, (i + 1) % n, i});
  const auto circles = FindSeeCircles(edges);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].size(), n);
  EXPECT_EQ(circles[0].back(), n - 1);
}

}  // namespace
}  // namespace vx
