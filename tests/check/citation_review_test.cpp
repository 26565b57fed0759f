/*
 * Tests how one citation is read as a page, a range or something else, and how a whole citation
 * field is then reviewed against a last page. The first table fixes the form and the first and
 * last page of single citations. The second gives comma-separated fields and compares the counts
 * and the citations picked out.
 */
#include "check/citation_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

TEST(ShapeOfCitation, TellsPagesAndRangesFromOtherCitations) {
  struct Case {
    const char* citation;
    CitationForm form;
    double first, last;
  };
  // A shortened range end takes its missing leading digits from the start: 130-3 ends at 133 and
  // 395-97 at 397. Text in braces does not decide the form but can supply the number, so "xii{12}"
  // is kOther with page 12, while "{12}" alone is empty.
  const Case cases[] = {
      {"23", CitationForm::kNumber, 23, 23},
      {" 23 ", CitationForm::kNumber, 23, 23},
      {"b<23>b", CitationForm::kNumber, 23, 23},
      {"12{0012}", CitationForm::kNumber, 12, 12},
      {"23-25", CitationForm::kRange, 23, 25},
      {"23 - 25", CitationForm::kRange, 23, 25},
      {"130-3", CitationForm::kRange, 130, 133},
      {"395-97", CitationForm::kRange, 395, 397},
      {"98-102", CitationForm::kRange, 98, 102},
      // A range that ends below its start counts as far as its start.
      {"45-12", CitationForm::kRange, 45, 45},
      {"450-12", CitationForm::kRange, 450, 450},
      {"45-45", CitationForm::kRange, 45, 45},
      {"23n", CitationForm::kOther, 23, 23},
      {"412n", CitationForm::kOther, 412, 412},
      {"xii", CitationForm::kOther, 0, 0},
      {"xii{12}", CitationForm::kOther, 12, 12},
      {"23-", CitationForm::kOther, 23, 23},
      {"-5", CitationForm::kOther, -5, -5},
      {"", CitationForm::kEmpty, 0, 0},
      {"   ", CitationForm::kEmpty, 0, 0},
      {"{12}", CitationForm::kEmpty, 0, 0},
  };
  for (const Case& c : cases) {
    const CitationShape s = ShapeOfCitation(c.citation);
    EXPECT_EQ(s.Form, c.form) << c.citation;
    EXPECT_EQ(s.First, c.first) << c.citation;
    EXPECT_EQ(s.Last, c.last) << c.citation;
  }
}

// Joins the texts with a bar, so that a whole list compares with one literal and an empty list
// with "".
std::string Listed(const std::vector<std::string>& texts) {
  std::string s;
  for (const std::string& t : texts) s += (s.empty() ? "" : "|") + t;
  return s;
}

TEST(ReviewPageCitations, CountsAndPicksOutTheCitationsToLookAt) {
  struct Case {
    const char* pages;
    double last_page;
    std::size_t count, empty;
    const char* past;
    const char* not_pages;
  };
  // A last page of 0 sets no limit. With 400, page 400 itself passes, but 398-402 does not,
  // because its end counts. Empty places are kept out of the count: a lone comma gives two empties
  // and no citation.
  const Case cases[] = {
      {"3, 9, 12-14", 400, 3, 0, "", ""},
      {"5, 412, 398-402, 400", 400, 4, 0, "412|398-402", ""},
      {"5, 412", 0, 2, 0, "", ""},
      {"7, xii, 30, 31n", 0, 4, 0, "", "xii|31n"},
      {"ix, xii", 0, 2, 0, "", ""},
      {"ix, 401n", 400, 2, 0, "401n", ""},
      {"8, , 19", 0, 2, 1, "", ""},
      {"8, 19,", 0, 2, 1, "", ""},
      {",", 0, 0, 2, "", ""},
  };
  for (const Case& c : cases) {
    const CitationReview r = ReviewPageCitations(c.pages, c.last_page);
    EXPECT_EQ(r.Count, c.count) << c.pages;
    EXPECT_EQ(r.Empty, c.empty) << c.pages;
    EXPECT_EQ(Listed(r.PastLast), c.past) << c.pages;
    EXPECT_EQ(Listed(r.NotPages), c.not_pages) << c.pages;
  }
}

}  // namespace
}  // namespace vx
