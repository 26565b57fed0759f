// Text operations shared by the header, the records, the sort keys, the merge, the layout and the
// conversion. Texts are CP437 byte strings; positions are 1-based where a position is returned.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The fields of one split line.
struct Fields {
  std::vector<std::string> values;  // trimmed fields, in order
  bool overflow = false;            // the line had more fields than the maximum count
};

// Splits `text` into trimmed fields. A single comma separator splits at commas; any other
// separator (for example quote-comma-quote) is first turned into byte 0 and every double quote is
// deleted, so a quoted value line yields its bare values. An empty (or all-blank) text gives no
// fields; two separators in a row give an empty field between them, and a separator at the end
// gives an empty last field. At most `max_count` fields are stored; when there are more, `overflow`
// is set and the fields stored so far stay.
Fields SplitFields(std::string_view text, std::string_view separator, std::size_t max_count);

// The text without leading and trailing blanks (byte 32 only; tabs stay).
std::string TrimBlanks(std::string_view text);
// The same as a view into the text.
std::string_view TrimBlanksView(std::string_view text);

// Sorts list[first..last] (0-based, both ends included) in place, ascending by unsigned byte value
// (a prefix sorts first), by the program's Shell sort. Does nothing when first >= last or when
// last is beyond the list.
void SortWorkStrings(std::vector<std::string>& list, std::size_t first, std::size_t last);

// Replaces every occurrence of a non-empty `find`, scanning from the left and going on after the
// inserted replacement (a replacement is never scanned again). An empty `find` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// The text without every byte that occurs in `set`; an empty set changes nothing.
std::string DeleteChars(std::string_view text, std::string_view set);

// Byte classes of FindCharClass; combine them with |.
enum CharClass : int {
  kClassLetter = 1,   // A-Z, a-z
  kClassDigit = 2,    // 0-9
  kClassPunct = 4,    // other printable ASCII: 33-47, 58-64, 91-96, 123-126
  kClassControl = 8,  // 0-31 and 127
  kClassHigh = 16,    // 128-255
  kClassBlank = 32,   // the blank
};
// The class bit of one byte.
int CharClassOf(unsigned char c);
// The 1-based position of the first byte whose class is among `classes`, 0 when there is none.
std::size_t FindCharClass(std::string_view text, int classes);

// Every byte b of the text replaced by entry b of `table`.
std::string TranslateChars(std::string_view text, const std::array<unsigned char, 256>& table);

// The decimal digits of a non-negative number, without sign or blank (12 gives "12"). A negative
// number gives its digits with a leading "-".
std::string NumberText(long long n);

}  // namespace vx
