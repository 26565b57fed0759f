// Citation merging: the working list, the value of a citation, the three-stage comparison and
// the gap sequence of the string sort.
#include "merge/merge_citations.h"

#include <charconv>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "indexfile/text_ops.h"

namespace vx {
namespace {

// The number with which a text begins: blanks skipped, an optional sign, digits and an optional
// decimal fraction. 0 when the text does not begin with a number.
double LeadingNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  double value = 0;
  const auto [end, err] = std::from_chars(s.data() + start, s.data() + i, value);
  (void)end;
  if (err == std::errc::result_out_of_range) value = HUGE_VAL;
  return negative ? -value : value;
}

// One citation of the working list with what the comparison needs, worked out once.
struct Citation {
  std::string text;  // rotated when it holds a "{", so that its sort text comes first
  bool rotated = false;
  double value = 0;    // first stage: the number it begins with
  std::string folded;  // later stages: capitals, leading opening pairs gone, "-" as byte 31
  double folded_value = 0;
};

Citation MakeCitation(std::string text) {
  Citation c;
  const std::size_t brace = text.find('{');
  if (brace != std::string::npos) {
    text = text.substr(brace + 1) + text.substr(0, brace + 1);
    c.rotated = true;
  }
  c.value = LeadingNumber(text);
  std::string f = text;
  for (char& ch : f)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  std::size_t from = 0;
  while (f.size() - from >= 2 && f[from + 1] == '<') from += 2;
  f.erase(0, from);
  c.folded_value = LeadingNumber(f);
  for (char& ch : f)
    if (ch == '-') ch = 31;
  c.folded = std::move(f);
  c.text = std::move(text);
  return c;
}

enum class Order { kInOrder, kOutOfOrder, kDuplicate };

// Compares an earlier citation x with a later one y.
Order Compare(const Citation& x, const Citation& y) {
  if (x.value != 0 && y.value != 0 && x.value != y.value)
    return y.value > x.value ? Order::kInOrder : Order::kOutOfOrder;
  if (x.folded_value != 0 && y.folded_value != 0 && x.folded_value != y.folded_value)
    return y.folded_value > x.folded_value ? Order::kInOrder : Order::kOutOfOrder;
  const int c = x.folded.compare(y.folded);  // std::string compares bytes as unsigned
  if (c < 0) return Order::kInOrder;
  if (c > 0) return Order::kOutOfOrder;
  return Order::kDuplicate;
}

// The Shell sort of the string sort, with its gaps. Returns false at the first duplicate, leaving
// the list partly sorted.
bool SortCitations(std::vector<Citation>& list) {
  const std::size_t n = list.size();
  std::size_t p = 1;
  while (p < n) p *= 2;
  std::size_t gap = (p - 1) / 2;
  if (gap == 0) gap = 1;
  while (gap > 0) {
    for (std::size_t i = 0; i + gap < n; ++i) {
      for (std::size_t j = i;; j -= gap) {
        const Order o = Compare(list[j], list[j + gap]);
        if (o == Order::kDuplicate) return false;
        if (o == Order::kInOrder) break;
        std::swap(list[j], list[j + gap]);
        if (j < gap) break;
      }
    }
    gap = (gap - 1) / 2;
  }
  return true;
}

std::string Flagged(std::string_view text) {
  return "### " + std::string(text);
}

}  // namespace

double CitationValue(std::string_view citation) {
  const Citation c = MakeCitation(std::string(citation));
  return c.value != 0 ? c.value : c.folded_value;
}

CitationMerge MergeCitations(std::string_view combined) {
  CitationMerge result;
  std::string_view t = combined;
  if (t.substr(0, 3) == "###") {
    t.remove_prefix(3);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  }
  try {
    const Fields fields = SplitFields(t, ",", kMaxCitations);
    if (fields.overflow) {
      result.Citations = Flagged(t);
      result.Overflow = true;
      return result;
    }
    std::vector<Citation> list;
    list.reserve(fields.values.size());
    for (const std::string& f : fields.values) list.push_back(MakeCitation(f));
    if (!SortCitations(list)) {
      result.Citations = Flagged(t);
      result.Duplicate = true;
      return result;
    }
    std::string out;
    out.reserve(t.size() + list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string& s = list[i].text;
      if (list[i].rotated) {
        // Undo the rotation: the sort text and its "}" go back behind the printed text.
        const std::size_t close = s.find('}');
        if (close != std::string::npos) s = s.substr(close + 1) + s.substr(0, close + 1);
      }
      if (i > 0) out += ", ";
      out += s;
    }
    result.Citations = std::move(out);
  } catch (const std::bad_alloc&) {
    // A list too large to hold is refused like one with too many citations.
    result = CitationMerge{Flagged(t), false, true};
  }
  return result;
}

}  // namespace vx
