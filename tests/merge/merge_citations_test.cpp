/*
 * Feeds joined citation lists to MergeCitations and checks the text and the two flags it returns,
 * then checks CitationValue on single citations. A list without duplicates comes back sorted and
 * without a leading "###". A duplicate, or more than 1000 citations, leaves the citations in the
 * order given.
 */
#include "merge/merge_citations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

struct Case {
  const char* what;
  const char* joined;
  const char* expected;
  // True in just the rows whose expected text begins with "### ".
  bool duplicate;
};

TEST(MergeCitations, OrdersAndFlagsCitations) {
  // Numbers decide only between citations that both have one. ".5" counts as having none, so "+3"
  // and ".5" are compared as texts, and '+' is the lower byte.
  const std::vector<Case> cases = {
      {"numeric order, not text order", "12, 40, 7, 15", "7, 12, 15, 40", false},
      {"decimal fractions by value", "10.5, 9.75", "9.75, 10.5", false},
      {"equal numbers: text decides, a hyphen below every printable character", "23n, 23-25, 23",
       "23, 23-25, 23n", false},
      {"numbers inside emphasis spans", "i<40>i, 7, b<12>b", "7, b<12>b, i<40>i", false},
      {"printed text sorted by its sort text and given back unchanged", "xii{12}, 5, iv{4}",
       "iv{4}, 5, xii{12}", false},
      {"an opening brace without a closing one stays rotated", "ab{7, 3", "3, 7ab{", false},
      {"a closing brace without an opening one is left where it is", "5}x, 3", "3, 5}x", false},
      {"texts without numbers by their capitals", "xii, iv, 12", "12, iv, xii", false},
      {"blanks around citations do not count", "  9 ,3,   1  ", "1, 3, 9", false},
      {"a decimal point with no digit before it is no number: the texts decide", ".5, +3", "+3, .5",
       false},
      {"the same after a minus sign", "-3, -.5", "-.5, -3", false},
      {"digits before the point make a number", "0.5, +3", "0.5, +3", false},
      {"a shared citation keeps the join as it was", "12, 40, 7, 12", "### 12, 40, 7, 12", true},
      {"capitals do not tell two citations apart", "3, 12a, 12A", "### 3, 12a, 12A", true},
      {"the first record's flag goes when the result is clean", "### 12, 40, 7", "7, 12, 40",
       false},
      {"the flag with no blank after it", "###12, 3", "3, 12", false},
      {"the flag comes back when the result is flagged again", "### 12, 40, 12", "### 12, 40, 12",
       true},
  };
  for (const Case& c : cases) {
    const CitationMerge r = MergeCitations(c.joined);
    EXPECT_EQ(r.Citations, c.expected) << c.what;
    EXPECT_EQ(r.Duplicate, c.duplicate) << c.what;
    // Duplicates must not be reported as an overflow; every row is far below the limit.
    EXPECT_FALSE(r.Overflow) << c.what;
  }
}

// "n, n-1, ..., 1" written out.
std::string Countdown(int n) {
  std::string s;
  for (int i = n; i >= 1; --i) s += std::to_string(i) + (i > 1 ? ", " : "");
  return s;
}

TEST(MergeCitations, ThousandCitationsAreSortedAndOneMoreOverflows) {
  std::string ascending;
  for (int i = 1; i <= 1000; ++i) ascending += std::to_string(i) + (i < 1000 ? ", " : "");
  // The input runs downwards, so a list returned unsorted would fail the comparison below.
  const CitationMerge full = MergeCitations(Countdown(1000));
  EXPECT_FALSE(full.Overflow);
  EXPECT_FALSE(full.Duplicate);
  EXPECT_EQ(full.Citations, ascending);

  const std::string too_many = Countdown(1001);
  // The flag goes in with the text to show that an overflow keeps it, where a clean merge would
  // drop it.
  const CitationMerge over = MergeCitations("### " + too_many);
  EXPECT_TRUE(over.Overflow);
  EXPECT_EQ(over.Citations, "### " + too_many);
}

// The value by which a citation goes into page order, as the check reads page numbers.
TEST(CitationValue, IsTheNumberTheMergeSortsBy) {
  // 0 also stands for "no number", as with "xii" and ".5", so the value alone does not tell such a
  // citation from a real 0.
  const std::pair<const char*, double> cases[] = {
      {"23", 23},      {" 23 ", 23}, {"23-25", 23}, {"23n", 23}, {"12.5", 12.5}, {"b<23>b", 23},
      {"xii{12}", 12}, {"xii", 0},   {"passim", 0}, {"", 0},     {"ab{7", 7},    {"i<b<9>b>i", 9},
      {".5", 0},       {"-.5", 0},   {"+.5", 0},    {"-3", -3},  {"5.", 5},      {"-0.5", -0.5},
  };
  // Exact comparison of doubles works here because 12.5 and -0.5 have exact binary forms.
  for (const auto& [citation, value] : cases) EXPECT_EQ(CitationValue(citation), value) << citation;
}

}  // namespace
}  // namespace vx
