// One citation read: its kind, its numbering, its pages, the way a range is keyed, and where the
// printed citation stands among its markup.
#include "locators/locator.h"

#include <gtest/gtest.h>

#include "locators/page_numbers.h"

namespace vx {
namespace {

// Each row pins how one keyed citation is read. An end with fewer digits than the start borrows
// the start's leading digits: "1496-500" ends at 1500, and "450-12" ends at 412, below its start.
// An end with more digits, as in "98-102", is taken as it stands.
TEST(ReadLocator, TellsPagesRangesNotesAndOtherCitations) {
  constexpr auto A = PageNumbering::kArabic;
  constexpr auto R = PageNumbering::kRoman;
  // A page or a note carries the same number in first and last. Here rises is true only for a
  // range whose end is greater than its start, so "45-45" is a range that does not rise.
  struct Case {
    const char* keyed;
    LocatorKind kind;
    PageNumbering numbering;
    double first, last;
    bool rises;
  };
  const Case cases[] = {
      {"23", LocatorKind::kPage, A, 23, 23, false},
      {" 023 ", LocatorKind::kPage, A, 23, 23, false},
      {"ix", LocatorKind::kPage, R, 9, 9, false},
      {"cccxcix", LocatorKind::kPage, R, 399, 399, false},
      {"xiv", LocatorKind::kPage, R, 14, 14, false},
      {"23-9", LocatorKind::kRange, A, 23, 29, true},
      {"1496-500", LocatorKind::kRange, A, 1496, 1500, true},
      {"23 - 25", LocatorKind::kRange, A, 23, 25, true},
      {"98-102", LocatorKind::kRange, A, 98, 102, true},
      {"45-40", LocatorKind::kRange, A, 45, 40, false},
      {"450-12", LocatorKind::kRange, A, 450, 412, false},
      {"45-45", LocatorKind::kRange, A, 45, 45, false},
      {"ix-xii", LocatorKind::kRange, R, 9, 12, true},
      {"xii-ix", LocatorKind::kRange, R, 12, 9, false},
      {"45n3", LocatorKind::kNote, A, 45, 45, false},
      {"52 n6", LocatorKind::kNote, A, 52, 52, false},
      {"45n", LocatorKind::kNote, A, 45, 45, false},
      {"45nn", LocatorKind::kNote, A, 45, 45, false},
      {"45 n. 3", LocatorKind::kNote, A, 45, 45, false},
      {"xiv n2", LocatorKind::kNote, R, 14, 14, false},
      {"b<23>b", LocatorKind::kPage, A, 23, 23, false},
      {"b<2>b3", LocatorKind::kPage, A, 23, 23, false},  // printed as 23
      {"12{0012}", LocatorKind::kPage, A, 12, 12, false},
      {"xii{12}", LocatorKind::kPage, R, 12, 12, false},
      {"", LocatorKind::kEmpty, A, 0, 0, false},
      {"  ", LocatorKind::kEmpty, A, 0, 0, false},
      {"{12}", LocatorKind::kEmpty, A, 0, 0, false},
      // Not pages: roman numerals written another way, beyond c, in capitals, mixed with digits.
      {"xiiii", LocatorKind::kOther, A, 0, 0, false},
      {"mix", LocatorKind::kOther, A, 0, 0, false},
      {"IX", LocatorKind::kOther, A, 0, 0, false},
      {"ix-12", LocatorKind::kOther, A, 0, 0, false},
      {"passim", LocatorKind::kOther, A, 0, 0, false},
      {"23f", LocatorKind::kOther, A, 0, 0, false},
      {"23-", LocatorKind::kOther, A, 0, 0, false},
      {"23-9-12", LocatorKind::kOther, A, 0, 0, false},
      {"45n3a", LocatorKind::kOther, A, 0, 0, false},
  };
  for (const Case& c : cases) {
    const Locator loc = ReadLocator(c.keyed);
    EXPECT_EQ(loc.Kind, c.kind) << c.keyed;
    // For these two kinds only the kind is checked. The numbering, zeros and false in their rows
    // just fill the columns and promise nothing about those fields.
    if (c.kind == LocatorKind::kOther || c.kind == LocatorKind::kEmpty) continue;
    EXPECT_EQ(loc.Numbering, c.numbering) << c.keyed;
    // Exact comparison of doubles is sound here, since whole numbers this small have exact values.
    EXPECT_EQ(loc.First, c.first) << c.keyed;
    EXPECT_EQ(loc.Last, c.last) << c.keyed;
    EXPECT_EQ(loc.Rises, c.rises) << c.keyed;
  }
}

// Forms is a set of flags, one for each style that would write the range just as keyed, so several
// can hold at once. The whole set is compared, and a flag too many fails as much as one missing.
TEST(ReadLocator, TellsTheWaysARangeIsKeyed) {
  // For 321 to 328 Chicago keeps two digits and the shortest form one, so "321-28" and "321-8" get
  // different flags. In "96-117" the lengths differ, nothing can be shortened, and all three
  // agree. A padded end, a falling range and a roman range get none.
  const std::pair<const char*, unsigned> cases[] = {
      {"34-36", kRangeWhole | kRangeChicago},
      {"34-6", kRangeShortest},
      {"101-3", kRangeChicago | kRangeShortest},
      {"101-103", kRangeWhole},
      {"101-03", 0},
      {"321-28", kRangeChicago},
      {"321-8", kRangeShortest},
      {"1496-500", kRangeChicago | kRangeShortest},
      {"96-117", kRangeWhole | kRangeChicago | kRangeShortest},
      {"45-40", 0},
      {"ix-xii", 0},
  };
  for (const auto& [keyed, forms] : cases) EXPECT_EQ(ReadLocator(keyed).Forms, forms) << keyed;
}

TEST(ReadLocator, FindsThePrintedCitationAmongItsMarkup) {
  struct Case {
    const char* keyed;
    const char* before;
    const char* core;
    const char* after;
  };
  // Blanks at the outer ends belong to no part. When markup splits the printed digits, as in
  // "b<2>b3", or a brace group stands before them, all three parts stay empty, even though
  // "b<2>b3" still reads as page 23.
  const Case cases[] = {
      {" 23-9 ", "", "23-9", ""},       {" b<i<23-9>i>b ", "b<i<", "23-9", ">i>b"},
      {"12{0012}", "", "12", "{0012}"}, {"b<12>b {x}", "b<", "12", ">b {x}"},
      {"b<2>b3", "", "", ""},           {"{x}12", "", "", ""},
      {"23>b", "", "23>b", ""},  // a closing pair with none open is printed as it stands
  };
  for (const Case& c : cases) {
    const Locator loc = ReadLocator(c.keyed);
    EXPECT_EQ(loc.Before, c.before) << c.keyed;
    EXPECT_EQ(loc.Core, c.core) << c.keyed;
    EXPECT_EQ(loc.After, c.after) << c.keyed;
  }
  // The blanks around the hyphen go to Dash, so Start and End are bare digits. End is the "9" as
  // keyed, not the 29 it stands for.
  const Locator range = ReadLocator("b< 23 - 9 >b");
  EXPECT_EQ(range.Start, "23");
  EXPECT_EQ(range.Dash, " - ");
  EXPECT_EQ(range.End, "9");
  // Note keeps the blank before its "n".
  EXPECT_EQ(ReadLocator("52 n6").Note, " n6");
}

// Zero means "not a numeral", which is unambiguous because no roman numeral has that value.
TEST(RomanPageValue, ReadsSmallRomanNumeralsWrittenTheOneWay) {
  // Subtraction is held to the standard pairs: 49 is "xlix", so "il" gives 0, and 99 is "xcix", so
  // "ic" does too. One capital is enough to refuse the whole text.
  const std::pair<const char*, int> cases[] = {
      {"i", 1},     {"iv", 4},    {"ix", 9},   {"xl", 40},  {"xc", 90}, {"c", 100},
      {"ccc", 300}, {"xcix", 99}, {"", 0},     {"iiii", 0}, {"vx", 0},  {"il", 0},
      {"ic", 0},    {"cd", 0},    {"cccc", 0}, {"xvv", 0},  {"I", 0},   {"iX", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(RomanPageValue(text), value) << text;
}

}  // namespace
}  // namespace vx
