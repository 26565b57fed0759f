// The page citations of one record: how many, which are empty, which reach past the last page,
// and which are no page citations where the others are.
#include "check/citation_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locators/citation_list.h"

namespace vx {
namespace {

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
  const Case cases[] = {
      {"3, 9, 12-14", 400, 3, 0, "", ""},
      {"5, 412, 398-402, 400", 400, 4, 0, "412|398-402", ""},
      {"5, 412", 0, 2, 0, "", ""},
      // Roman front matter and notes are page citations; a roman page is never past the end.
      {"7, xii, 30, 31n, 45 n. 3", 0, 5, 0, "", ""},
      {"ix, cccxc, 401n", 400, 3, 0, "401n", ""},
      {"b<23>b, 12{0012}, 401{x}", 400, 3, 0, "401{x}", ""},
      // A range that does not rise reaches to its first page.
      {"450-12, 45-12", 400, 2, 0, "450-12", ""},
      // Other citations, by the number they begin with as the merge orders them.
      {"7, passim, 23f, 412f", 400, 4, 0, "412f", "passim|23f|412f"},
      {"passim", 0, 1, 0, "", ""},
      {"8, , 19", 0, 2, 1, "", ""},
      {"8, 19,", 0, 2, 1, "", ""},
      {",", 0, 0, 2, "", ""},
      {"{12}, 3", 0, 1, 1, "", ""},
  };
  for (const Case& c : cases) {
    std::vector<Locator> locators;
    std::string room;
    ReadLocators(c.pages, locators, room);
    const CitationReview r = ReviewPageCitations(locators, c.last_page);
    EXPECT_EQ(r.Count, c.count) << c.pages;
    EXPECT_EQ(r.Empty, c.empty) << c.pages;
    EXPECT_EQ(Listed(r.PastLast), c.past) << c.pages;
    EXPECT_EQ(Listed(r.NotPages), c.not_pages) << c.pages;
  }
}

}  // namespace
}  // namespace vx
