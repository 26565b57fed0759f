// Shared text operations: splitting into fields, trimming, the string sort, replacing, deleting,
// classifying and translating bytes, and the digits of a number.
#include "indexfile/text_ops.h"

#include <cstring>

namespace vx {

std::string TrimBlanks(std::string_view text) {
  return std::string(TrimBlanksView(text));
}

std::string_view TrimBlanksView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  // The view points into the caller's bytes, so it is valid only as long as they are; a text of
  // blanks alone gives an empty view.
  return text.substr(begin, end - begin);
}

Fields SplitFields(std::string_view text, std::string_view separator, std::size_t max_count) {
  Fields result;
  std::string work;
  char sep = ',';
  if (separator == ",") {
    // With the comma separator, double quotes stay in the fields.
    work = std::string(text);
  } else {
    sep = '\0';
    // The separator must be replaced before the quotes go, since it may hold quotes itself: with
    // the separator "," (quotes included), "a","b" becomes "a, byte 0, b", and then the bare a and
    // b around the byte 0.
    work = DeleteChars(ReplaceAll(text, separator, std::string_view("\0", 1)), "\"");
  }
  std::string_view rest = work;
  // Trimmed as a whole first; an empty text has no fields.
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  if (rest.empty()) return result;
  for (;;) {
    // Tested before each store, so "a,b,c" with a maximum of 2 keeps a and b and sets the
    // overflow.
    if (result.values.size() + 1 > max_count) {
      result.overflow = true;
      return result;
    }
    const std::size_t at = rest.find(sep);
    if (at == std::string_view::npos) {
      result.values.push_back(TrimBlanks(rest));
      return result;
    }
    result.values.push_back(TrimBlanks(rest.substr(0, at)));
    // After a final separator the rest is empty, and the next round stores it as the empty last
    // field.
    rest.remove_prefix(at + 1);
  }
}

void SortWorkStrings(std::vector<std::string>& list, std::size_t first, std::size_t last) {
  if (first >= last || last >= list.size()) return;
  // Signed, because j below drops under zero when lo is 0.
  const long lo = static_cast<long>(first);
  const long hi = static_cast<long>(last);
  const long n = hi - lo + 1;
  long p = 1;
  while (p < n) p *= 2;
  // Ten strings give p = 16 and the gaps 7, 3, 1; two strings give 0, which is raised to 1 so that
  // a pass still runs.
  long gap = (p - 1) / 2;
  if (gap == 0) gap = 1;
  while (gap > 0) {
    for (long i = lo; i <= hi - gap; ++i) {
      for (long j = i; j >= lo; j -= gap) {
        // Strings compare as unsigned bytes (std::char_traits<char> compares as unsigned char).
        if (std::string_view(list[j]).compare(list[j + gap]) <= 0) break;
        list[j].swap(list[j + gap]);
      }
    }
    gap = (gap - 1) / 2;
  }
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  // An empty find would match at pos again and again without moving on, and the loop would not
  // end.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t at = text.find(find, pos);
    if (at == std::string_view::npos) break;
    out.append(text.substr(pos, at - pos));
    out.append(replacement);
    pos = at + find.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string DeleteChars(std::string_view text, std::string_view set) {
  if (set.empty()) return std::string(text);
  bool drop[256] = {};
  // The cast keeps bytes from 128 up from becoming negative indexes where char is signed.
  for (const char c : set) drop[static_cast<unsigned char>(c)] = true;
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (!drop[static_cast<unsigned char>(c)]) out.push_back(c);
  return out;
}

// Each byte gets exactly one bit, so FindCharClass can test it against a combined mask.
int CharClassOf(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return kClassLetter;
  if (c >= '0' && c <= '9') return kClassDigit;
  if (c == ' ') return kClassBlank;
  if (c < 32 || c == 127) return kClassControl;
  if (c >= 128) return kClassHigh;
  return kClassPunct;
}

std::size_t FindCharClass(std::string_view text, int classes) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (CharClassOf(static_cast<unsigned char>(text[i])) & classes) return i + 1;
  return 0;
}

std::string TranslateChars(std::string_view text, const std::array<unsigned char, 256>& table) {
  std::string out(text);
  // An entry of 0 puts a byte 0 in the text; nothing is dropped, and the length stays.
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

std::string NumberText(long long n) {
  return std::to_string(n);
}

}  // namespace vx
