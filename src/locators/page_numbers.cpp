/*
 * Arabic pages are compared and shortened here as digit strings of any length, while roman ones
 * are read place by place from the front. The shortening functions give the tail of the whole end
 * as a view into it, so that text must outlive the result; the appending forms copy it. The range
 * functions do not test their digits, so callers check them first.
 */
#include "locators/page_numbers.h"

namespace vx {
namespace {

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// The value of `count` (0 to 3) repeats of `one`, or of the pairs that stand for 4 and 9 and
// the five, in one decimal place of a roman numeral; the place is taken off the front of `text`.
int RomanPlace(std::string_view& text, char one, char five, char ten) {
  auto starts = [&](char a, char b) { return text.size() >= 2 && text[0] == a && text[1] == b; };
  // The pairs go first: read singly, the i of "ix" would count as 1 and leave the x over, and the
  // whole text would be refused.
  if (ten != 0 && starts(one, ten)) {
    text.remove_prefix(2);
    return 9;
  }
  if (five != 0 && starts(one, five)) {
    text.remove_prefix(2);
    return 4;
  }
  int value = 0;
  if (five != 0 && !text.empty() && text[0] == five) {
    text.remove_prefix(1);
    value = 5;
  }
  for (int n = 0; n < 3 && !text.empty() && text[0] == one; ++n) {
    text.remove_prefix(1);
    ++value;
  }
  return value;
}

// Where `a` and `b`, of the same length, first differ.
std::size_t FirstDifference(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

bool IsArabicPage(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int RomanPageValue(std::string_view text) {
  if (text.empty()) return 0;
  std::string_view rest = text;
  // Each place goes on where the one before stopped: "xiv" gives 0, then 10, then 4. Letters left
  // over refuse the text, as the v of "ixv" does after 9.
  int value = 100 * RomanPlace(rest, 'c', 0, 0);
  value += 10 * RomanPlace(rest, 'x', 'l', 'c');
  value += RomanPlace(rest, 'i', 'v', 'x');
  return rest.empty() ? value : 0;
}

int CompareDigits(std::string_view a, std::string_view b) {
  a = WithoutLeadingZeros(a);
  b = WithoutLeadingZeros(b);
  // Without leading zeros the longer number is the larger, and at equal length text order is
  // number order.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

void AppendWholeRangeEnd(std::string& out, std::string_view first, std::string_view last) {
  if (last.size() < first.size()) out.append(first.substr(0, first.size() - last.size()));
  out.append(last);
}

void AppendChicagoRangeEnd(std::string& out, std::string_view first, std::string_view whole_last) {
  out.append(ChicagoRangeEnd(first, whole_last));
}

void AppendShortestRangeEnd(std::string& out, std::string_view first, std::string_view whole_last) {
  out.append(ShortestRangeEnd(first, whole_last));
}

std::string_view ChicagoRangeEnd(std::string_view first, std::string_view whole_last) {
  const std::string_view start = WithoutLeadingZeros(first);
  if (start.size() < 3 || whole_last.size() != first.size()) return whole_last;
  const int in_hundred = (start[start.size() - 2] - '0') * 10 + (start.back() - '0');
  if (in_hundred == 0) return whole_last;
  const std::string_view changed = whole_last.substr(FirstDifference(first, whole_last));
  // From 321 to 328 only "8" changed, so "28" is given; from 1496 to 1500 the changed "500" is
  // long enough.
  if (in_hundred >= 10 && changed.size() < 2) return whole_last.substr(whole_last.size() - 2);
  return changed;
}

std::string_view ShortestRangeEnd(std::string_view first, std::string_view whole_last) {
  if (whole_last.size() != first.size()) return whole_last;
  return whole_last.substr(FirstDifference(first, whole_last));
}

}  // namespace vx
