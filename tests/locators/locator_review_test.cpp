// What a copy editor marks in the page citations of one entry: runs of consecutive pages, a
// citation given twice, one inside a range of the entry, ranges that do not rise.
#include "locators/locator_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locators/citation_list.h"

namespace vx {
namespace {

// A review as text: "run 0-2", "twice 3=1", "inside 4<2-2", "falling 5", in that order,
// separated by blanks.
std::string Described(const LocatorReview& review) {
  std::string s;
  auto add = [&](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
  for (const PageRun& r : review.Runs)
    add("run " + std::to_string(r.First) + "-" + std::to_string(r.Last));
  for (const DroppedCitation& d : review.Dropped) {
    if (d.Reason == DropReason::kTwice)
      add("twice " + std::to_string(d.Index) + "=" + std::to_string(d.Of));
    else
      add("inside " + std::to_string(d.Index) + "<" + std::to_string(d.Of) + "-" +
          std::to_string(d.OfLast));
  }
  for (const std::uint32_t i : review.NotRising) add("falling " + std::to_string(i));
  return s;
}

// The review of a list of page citations.
std::string Reviewed(const char* pages, const ReviewRules& rules = {}) {
  std::vector<Locator> locators;
  std::string room;
  ReadLocators(pages, locators, room);
  LocatorReview review;
  ReviewLocators(locators, rules, review);
  return Described(review);
}

TEST(ReviewLocators, FindsRunsRepeatsCitationsInsideRangesAndFallingRanges) {
  struct Case {
    const char* pages;
    const char* review;
  };
  const Case cases[] = {
      // Nothing to mark.
      {"", ""},
      {"23", ""},
      {"23, 24", ""},
      {"23, 25, 27", ""},
      {"23-9, 52 n6, 112, 140-3", ""},
      {"ix, x, 21", ""},
      {"23, b<24>b, 25", ""},  // dressed differently
      {"23, 24n, 25", ""},     // a note is not joined
      {"ix, x, 11", ""},       // roman pages do not run into arabic ones
      {"023, 24, 25", ""},     // a leading zero is not joined
      {"45, 45n, 45n3", ""},
      {"23, b<23>b", ""},
      {"passim, passim", ""},
      // Runs.
      {"23, 24, 25", "run 0-2"},
      {"ix, x, xi, 3", "run 0-2"},
      {"b<4>b, b<5>b, b<6>b", "run 0-2"},
      {"1, 2, 3, 7, 8, 9, 10", "run 0-2 run 3-6"},
      {"23, 24, 25, 26-30", "run 0-2"},
      // Given twice: the later one.
      {"23, 23", "twice 1=0"},
      {"45n3, 12, 45n3", "twice 2=0"},
      {"23-25, 23-25", "twice 1=0"},
      {"b<23>b, b<23>b", "twice 1=0"},
      // Inside a range, before or after it, and a range inside a range.
      {"235-9, 236", "inside 1<0-0"},
      {"236, 235-9", "inside 0<1-1"},
      {"235-9, 236-7", "inside 1<0-0"},
      {"ix-xii, x", "inside 1<0-0"},
      {"235-9, b<236>b", ""},
      {"235-9, 236n", ""},
      {"23-30, 23-0", "falling 1"},
      // Leaving one out brings a run together; a page inside a run just joined.
      {"23, 24, 24, 25", "run 0-3 twice 2=1"},
      {"23, 24, 25, 24", "run 0-2 twice 3=1"},
      {"23, 30-31, 24, 25", ""},
      {"30-35, 23, 24, 33, 25", "run 1-4 inside 3<0-0"},
      // Ranges that do not rise.
      {"45-40", "falling 0"},
      {"45-45, 50", "falling 0"},
      {"xii-ix", "falling 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reviewed(c.pages), c.review) << c.pages;
}

TEST(ReviewLocators, LeavesRepeatsToTheProblemFlagWhenAsked) {
  ReviewRules no_repeats;
  no_repeats.Repeats = false;
  EXPECT_EQ(Reviewed("45, 45", no_repeats), "");
  EXPECT_EQ(Reviewed("45, 46, 47, 45", no_repeats), "run 0-2 inside 3<0-2");
  // Two ranges of the same pages: only the later lies inside the other.
  EXPECT_EQ(Reviewed("23-25, 23-25", no_repeats), "inside 1<0-0");
}

// The review of a list read whole, as the check and its repair take it.
std::string ReviewedList(const char* field) {
  CitationList list;
  ReadCitations(field, list);
  LocatorReview review;
  ReviewCitations(list, ReviewRules{}, review);
  return Described(review);
}

TEST(ReviewCitations, LeavesRepeatsToTheFlagAndPagesThatRunOnAsKeyed) {
  struct Case {
    const char* field;
    const char* review;
  };
  const Case cases[] = {
      {"### 45, 45", ""},
      {"### 45, 45, 60, 61, 62", "run 2-4"},
      {"30-35, 3s, 33. See also x", "inside 2<0-0"},
      // Without its 33, "3s" would run on into a real "see also".
      {"30-35, 3s, 33ee also x", ""},
      {"12, 13, 14coffee also x", ""},
      {"45-40, 46, 47, 48ee also x", "falling 0"},
      {"12, 13, 14, See also x", "run 0-2"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReviewedList(c.field), c.review) << c.field;
}

}  // namespace
}  // namespace vx
