// The citations of an entry made from the pieces of its .idx lines: each page once in page order,
// ranges in place of the pages within them, spans, See and See also after the pages, and the
// ranges that do not pair noted on the entry.
#include "sort/page_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

using K = PieceKind;

// The arguments of one MakePiece call, kept as plain values so that the table can list an entry's
// pieces in input order. PageList gathers the pieces of one entry through Add, and Take turns them
// into the citations and the notes.
struct P {
  K kind;
  // The span's letter, or a blank for none: 'b' with page 3 gives b<3>b. A closed range takes the
  // letter of its start, so a 'b' start at 2 and a blank end at 3 give b<2-3>b.
  char letter;
  // A page, which need not be a number ("xi"), or the target of a See or See also.
  const char* text;
};

// In the row with the range 5 to 8, the plain pages 5, 6 and 8 vanish into the range, while the
// bold 6 stays because its span differs. Sorting by first page then gives 3, 5-8, b<6>b, 9.
TEST(PageList, MakesTheCitationsOfAnEntryFromItsPieces) {
  struct Case {
    const char* what;
    std::vector<P> pieces;  // in input order
    const char* citations;
    std::vector<std::string> notes;
  } cases[] = {
      {"one page", {{K::kPage, ' ', "12"}}, "12", {}},
      {"page order, each page once, pages without a number first in input order",
       {{K::kPage, ' ', "12"},
        {K::kPage, ' ', "3"},
        {K::kPage, ' ', "xi"},
        {K::kPage, ' ', "12"},
        {K::kPage, ' ', "iv"},
        {K::kPage, ' ', "3"}},
       "xi, iv, 3, 12",
       {}},
      {"a page in a span is another citation of the page",
       {{K::kPage, 'b', "3"}, {K::kPage, ' ', "3"}, {K::kPage, 'b', "3"}},
       "b<3>b, 3",
       {}},
      {"a range takes the pages within it of its own span only",
       {{K::kRangeStart, ' ', "5"},
        {K::kPage, ' ', "6"},
        {K::kPage, 'b', "6"},
        {K::kPage, ' ', "5"},
        {K::kRangeEnd, ' ', "8"},
        {K::kPage, ' ', "3"},
        {K::kPage, ' ', "8"},
        {K::kPage, ' ', "9"}},
       "3, 5-8, b<6>b, 9",
       {}},
      {"a range in a span, and one that ends on its first page",
       {{K::kRangeStart, 'b', "2"},
        {K::kRangeEnd, ' ', "3"},
        {K::kRangeStart, ' ', "7"},
        {K::kRangeEnd, ' ', "7"}},
       "b<2-3>b, 7",
       {}},
      {"ranges one after the other",
       {{K::kRangeStart, ' ', "1"},
        {K::kRangeEnd, ' ', "2"},
        {K::kRangeStart, ' ', "10"},
        {K::kRangeEnd, ' ', "12"},
        {K::kPage, ' ', "11"}},
       "1-2, 10-12",
       {}},
      {"a range never closed",
       {{K::kPage, ' ', "9"}, {K::kRangeStart, ' ', "5"}},
       "5, 9",
       {"Ranges never closed, their first page kept alone"}},
      {"a range closed but never opened",
       {{K::kRangeEnd, 'i', "5"}},
       "i<5>i",
       {"Ranges closed but never opened, their last page kept alone"}},
      {"a range opened again",
       {{K::kRangeStart, ' ', "5"}, {K::kRangeStart, ' ', "6"}, {K::kRangeEnd, ' ', "8"}},
       "5-8",
       {"Ranges opened again before they closed, the second start left out"}},
      {"a See alone", {{K::kSee, ' ', "apple"}}, "See apple", {}},
      {"pages, then See, then See also, each target once",
       {{K::kSeeAlso, ' ', "pears"},
        {K::kPage, ' ', "3"},
        {K::kSee, ' ', "fruit"},
        {K::kSeeAlso, ' ', "plums"},
        {K::kSeeAlso, ' ', "pears"},
        {K::kSee, ' ', "food"}},
       "3. See fruit; food. See also pears; plums",
       {}},
      {"See also without pages", {{K::kSeeAlso, ' ', "x"}}, "See also x", {}},
  };
  PageList list;  // one list for every entry, as the sort keeps it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Input order matters beyond the pairing of ranges: pages without a number and the targets of
    // See keep it, so xi stays before iv.
    for (const P& p : c.pieces) list.Add(MakePiece(p.kind, p.letter, p.text));
    // Filled beforehand to show that Take replaces the string and does not append to it.
    std::string citations = "left from before";
    ReadingNotes notes;
    // Take must also leave the list empty, or the pieces of this row would turn up in the
    // citations of the next. The last two arguments name the entry for the notes.
    list.Take(citations, notes, "fruit", "pear");
    EXPECT_EQ(citations, c.citations);
    std::vector<std::string> seen;
    for (const ReadingNote& n : notes.All()) {
      seen.push_back(n.What);
      // The entry is named by its subject and subheading, each in quotes with a comma between.
      EXPECT_EQ(n.FirstEntry, "\"fruit\",\"pear\"");
      // These notes belong to an entry put together from several lines, so no line number is given
      // and it stays 0.
      EXPECT_EQ(n.FirstLine, 0u);
    }
    EXPECT_EQ(seen, c.notes);
  }
}

// Here no PageList is involved, so nothing is paired, sorted or noted. A range start therefore
// reads as its page in its span, the same text an unclosed range leaves in an entry.
TEST(PageList, APieceAloneIsTheCitationsOfItsRecord) {
  EXPECT_EQ(PieceCitations(MakePiece(K::kPage, ' ', "7")), "7");
  EXPECT_EQ(PieceCitations(MakePiece(K::kRangeStart, 'b', "7")), "b<7>b");
  EXPECT_EQ(PieceCitations(MakePiece(K::kSee, ' ', "x")), "See x");
  EXPECT_EQ(PieceCitations(MakePiece(K::kSeeAlso, ' ', "x")), "See also x");
}

}  // namespace
}  // namespace vx
