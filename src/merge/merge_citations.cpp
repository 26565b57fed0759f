// Citation merging: the working list, the value of a citation, the three-stage comparison and
// the gap sequence of the string sort.
#include "merge/merge_citations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

namespace vx {
namespace {

using Slot = CitationWork::Slot;

// The number with which a text begins: blanks skipped, an optional sign, digits and an optional
// decimal fraction. 0 when the text does not begin with a number. Whole numbers of up to 15
// digits are read as integers (exactly the value of the general reading); the rest as decimals.
double LeadingNumber(const char* s, std::size_t n) {
  std::size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  long long whole = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9' && i - start < 15) whole = whole * 10 + (s[i++] - '0');
  const bool more = i < n && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.');
  if (!more) {
    if (i == start) return 0;
    const auto value = static_cast<double>(whole);
    return negative ? -value : value;
  }
  std::size_t digits = 0;
  i = start;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  double value = 0;
  const auto [end, err] = std::from_chars(s + start, s + i, value);
  (void)end;
  if (err == std::errc::result_out_of_range) value = HUGE_VAL;
  return negative ? -value : value;
}

// The trimmed citation `text` in its slot: rotated when it holds a "{", so that its sort text
// comes first, and the number it then begins with.
void Fill(Slot& slot, std::string_view text, bool braces, std::string& room) {
  slot = Slot{};
  const std::size_t brace = braces ? text.find('{') : std::string_view::npos;
  if (brace != std::string_view::npos) {
    char* const at = room.data() + room.size();
    room.append(text.substr(brace + 1));
    room.append(text.substr(0, brace + 1));
    slot.text = at;
    slot.rotated = true;
  } else {
    slot.text = text.data();
  }
  slot.length = static_cast<std::uint32_t>(text.size());
  slot.value = LeadingNumber(slot.text, slot.length);
}

// The later stages' form: capitals, leading opening pairs gone, "-" as byte 31; made when a
// comparison first needs it.
void Fold(Slot& slot, std::string& room) {
  if (slot.folded_known) return;
  std::size_t from = 0;
  while (slot.length - from >= 2 && slot.text[from + 1] == '<') from += 2;
  char* const at = room.data() + room.size();
  for (std::size_t i = from; i < slot.length; ++i) {
    char ch = slot.text[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    room.push_back(ch);
  }
  slot.folded = at;
  slot.folded_length = static_cast<std::uint32_t>(slot.length - from);
  slot.folded_value = LeadingNumber(slot.folded, slot.folded_length);
  for (std::size_t i = 0; i < slot.folded_length; ++i)
    if (at[i] == '-') at[i] = 31;
  slot.folded_known = true;
}

enum class Order { kInOrder, kOutOfOrder, kDuplicate };

// Compares an earlier citation x with a later one y.
Order Compare(Slot& x, Slot& y, std::string& room) {
  if (x.value != 0 && y.value != 0 && x.value != y.value)
    return y.value > x.value ? Order::kInOrder : Order::kOutOfOrder;
  Fold(x, room);
  Fold(y, room);
  if (x.folded_value != 0 && y.folded_value != 0 && x.folded_value != y.folded_value)
    return y.folded_value > x.folded_value ? Order::kInOrder : Order::kOutOfOrder;
  const int c = std::string_view(x.folded, x.folded_length)
                    .compare(std::string_view(y.folded, y.folded_length));  // unsigned bytes
  if (c < 0) return Order::kInOrder;
  if (c > 0) return Order::kOutOfOrder;
  return Order::kDuplicate;
}

// The Shell sort of the string sort, with its gaps, over the slot numbers in `order`. Returns
// false at the first duplicate, leaving the list partly sorted.
bool SortCitations(Slot* slots, std::vector<std::uint16_t>& order, std::string& room) {
  const std::size_t n = order.size();
  std::size_t p = 1;
  while (p < n) p *= 2;
  std::size_t gap = (p - 1) / 2;
  if (gap == 0) gap = 1;
  while (gap > 0) {
    for (std::size_t i = 0; i + gap < n; ++i) {
      for (std::size_t j = i;; j -= gap) {
        const Order o = Compare(slots[order[j]], slots[order[j + gap]], room);
        if (o == Order::kDuplicate) return false;
        if (o == Order::kInOrder) break;
        std::swap(order[j], order[j + gap]);
        if (j < gap) break;
      }
    }
    gap = (gap - 1) / 2;
  }
  return true;
}

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

void Flagged(CitationMerge& result, std::string_view text) {
  result.Citations.assign("### ");
  result.Citations.append(text);
}

}  // namespace

double CitationValue(std::string_view citation) {
  std::string room;
  room.reserve(2 * citation.size() + 16);
  Slot slot;
  Fill(slot, Trimmed(citation), true, room);
  if (slot.value != 0) return slot.value;
  Fold(slot, room);
  return slot.folded_value;
}

void MergeCitations(std::string_view combined, CitationWork& work, CitationMerge& result) {
  result.Duplicate = false;
  result.Overflow = false;
  std::string_view t = combined;
  if (t.substr(0, 3) == "###") {
    t.remove_prefix(3);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  }
  try {
    // The citations: t split at its commas into trimmed fields (none when t is blank), each in
    // its slot as it is found; more than the fixed slots hold go to `more`.
    const std::string_view rest = Trimmed(t);
    const bool braces = rest.find('{') != std::string_view::npos;
    // Room for every rotated and every folded text, so that nothing in it moves while it fills.
    work.room.clear();
    work.room.reserve(2 * t.size() + 16);
    Slot* slots = work.fixed.data();
    std::size_t capacity = work.fixed.size();
    std::size_t count = 0;
    if (!rest.empty()) {
      const char* q = rest.data();
      const char* const end = q + rest.size();
      for (;;) {
        const char* const from = q;
        while (q != end && *q != ',') ++q;
        if (count == static_cast<std::size_t>(kMaxCitations)) {
          Flagged(result, t);
          result.Overflow = true;
          return;
        }
        if (count == capacity) {
          work.more.resize(kMaxCitations);
          std::copy(slots, slots + count, work.more.begin());
          slots = work.more.data();
          capacity = work.more.size();
        }
        Fill(slots[count++], Trimmed(std::string_view(from, static_cast<std::size_t>(q - from))),
             braces, work.room);
        if (q == end) break;
        ++q;
      }
    }
    work.order.resize(count);
    for (std::size_t i = 0; i < count; ++i) work.order[i] = static_cast<std::uint16_t>(i);
    if (!SortCitations(slots, work.order, work.room)) {
      Flagged(result, t);
      result.Duplicate = true;
      return;
    }
    std::string& out = result.Citations;
    out.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const Slot& slot = slots[work.order[i]];
      const std::string_view s(slot.text, slot.length);
      if (i > 0) out.append(", ");
      const std::size_t close = slot.rotated ? s.find('}') : std::string_view::npos;
      if (close == std::string_view::npos) {
        out.append(s);
      } else {
        // Undo the rotation: the sort text and its "}" go back behind the printed text.
        out.append(s.substr(close + 1));
        out.append(s.substr(0, close + 1));
      }
    }
  } catch (const std::bad_alloc&) {
    // A list too large to hold is refused like one with too many citations.
    Flagged(result, t);
    result.Duplicate = false;
    result.Overflow = true;
  }
}

CitationMerge MergeCitations(std::string_view combined) {
  CitationWork work;
  CitationMerge result;
  MergeCitations(combined, work, result);
  return result;
}

}  // namespace vx
