// The quick marking of printed citations, which looks at them 64 bytes at a time, marks what
// reading the whole list and writing it back marks: the dashes of rising ranges only, and every
// part of a list with a See or a See also, wherever in the text (and in its blocks) they stand.
#include "format/citation_text.h"

#include <gtest/gtest.h>

#include <string>

#include "format/entry_marks.h"
#include "locators/locator.h"

namespace vx {
namespace {

// The marks made visible: "\0d" as "~", any other mark as "^" and its letter.
std::string Shown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kEntryMark) {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == kMarkRangeDash) {
      shown += '~';
      ++i;
    } else {
      shown += '^';
    }
  }
  return shown;
}

TEST(CitationText, MarksTheRangesQuicklyAsWritingTheListBackMarksThem) {
  const std::string pad60(60, '1');  // "111...1" is one long page
  struct Case {
    std::string heading;  // the text before the citations
    std::string citations;
    std::string marked;  // as Shown
  };
  const Case cases[] = {
      {"Fur trade, ", "12-18, 40", "Fur trade, 12~-18, 40"},
      {"x, ", "1-2", "x, 1~-2"},  // shorter than sixteen bytes in all
      {"x, ", "45-40, 23 - 25, 101-3, 1496-500, 0012-13, 13-0012",
       "x, 45-40, 23 ~- 25, 101~-3, 1496~-500, 0012~-13, 13-0012"},
      {"x, ", "ix-xii, 3-4-5, -4, 4-, b<23-9>b, 12{0012}-14",
       "x, ix~-xii, 3-4-5, -4, 4-, b<23~-9>b, 12{0012}-14"},
      {"x, ", "### 5-7, 9", "x, ### 5~-7, 9"},
      // Ranges in later blocks of 64 bytes, and a citation that spans two blocks.
      {"x, ", pad60 + ", 2-3, " + pad60 + "-" + pad60 + "2, 7-8",
       "x, " + pad60 + ", 2~-3, " + pad60 + "~-" + pad60 + "2, 7~-8"},
      // A See also, also when its "ee" is cut by the end of a block.
      {"x, ", "3-5; see also Fish", ""},
      {"x, ", std::string(60, '2') + "; See Fish", ""},
      {"x, ", std::string(61, '2') + "; See Fish", ""},
      {"x, ", std::string(62, '2') + "; See Fish", ""},
      {"x, ", "12, coffee", ""},
      {"x, ", "12, e, e-e", "x, 12, e, e-e"},
  };
  CitationText quick, written;
  for (const Case& c : cases) {
    std::string by_quick = c.heading + c.citations;
    std::string by_writing = by_quick;
    quick.Mark(by_quick, c.heading.size());
    written.MarkByWritingBack(by_writing, c.heading.size());
    EXPECT_EQ(Shown(by_quick), Shown(by_writing)) << c.citations;
    if (!c.marked.empty() && c.citations.find("ee") == std::string::npos) {
      EXPECT_EQ(Shown(by_quick), c.marked) << c.citations;
    }
  }
}

// The quick look at a usual range finds the dash that reading the citation finds.
TEST(CitationText, FindsTheDashOfARangeAsReadingTheCitationDoes) {
  Locator scratch, read;
  std::string room;
  for (const std::string citation :
       {"23-25",  " 23-25 ",  "23-9",   "29-3",    "130-3",    "1496-500", "1496-1500",
        "99-100", "100-99",   "23-23",  "0012-13", "012-0013", "13-0012",  "0-1",
        "1-0",    "5-05",     "05-5",   "23 - 25", "23-",      "-25",      "2a-25",
        "23-2b",  "b<23-9>b", "ix-xii", "3-4-5",   "12-15n"}) {
    ReadLocator(citation, read, room);
    const std::size_t expected =
        HasRangeDash(read)
            ? static_cast<std::size_t>(read.Dash.data() - citation.data()) + read.Dash.find('-')
            : std::string_view::npos;
    EXPECT_EQ(RangeDashAt(citation, scratch, room), expected) << citation;
  }
}

}  // namespace
}  // namespace vx
