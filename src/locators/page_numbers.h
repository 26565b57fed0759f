// Page numbers as a citation keys them: arabic digits, or small roman numerals for the front
// matter, and the ends of a range of pages in each way of writing them.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// Whether the text is one or more digits 0-9.
bool IsArabicPage(std::string_view text);

// The value of a page number in small roman numerals of i, v, x, l and c (1 to 399), written in
// the one way roman numerals are written ("xiv", not "xiiii" or "ixv"); 0 for any other text. A
// book has no front matter of 400 pages, and "mix" or "di" are more likely words than pages.
int RomanPageValue(std::string_view text);

// Compares two digit strings by the numbers they stand for (leading zeros aside): negative, zero
// or positive.
int CompareDigits(std::string_view a, std::string_view b);

// The end of a range of arabic pages written whole: an end keyed with fewer digits than the
// start takes the start's leading digits ("23-9" ends at 29, "140-3" at 143, "1496-500" at 1500).
void AppendWholeRangeEnd(std::string& out, std::string_view first, std::string_view last);

// The end of a rising range (`first` to `whole_last`, both whole) as the Chicago Manual of Style
// writes it: all digits below 100 and from a multiple of 100 (3-10, 96-117, 100-104, 1100-1113),
// the changed part only from 101-109 in each hundred (101-8, 808-33, 1103-4), and at least two
// digits from 110-199 in each hundred (321-28, 498-532, 1087-89, 1496-500, 12991-3001).
void AppendChicagoRangeEnd(std::string& out, std::string_view first, std::string_view whole_last);

// The end of a rising range with the fewest digits: from the first that differs from the start's
// (101-3, 321-8, 1496-500).
void AppendShortestRangeEnd(std::string& out, std::string_view first, std::string_view whole_last);

// The same ends as the part of `whole_last` they are (each is its last digits).
std::string_view ChicagoRangeEnd(std::string_view first, std::string_view whole_last);
std::string_view ShortestRangeEnd(std::string_view first, std::string_view whole_last);

}  // namespace vx
