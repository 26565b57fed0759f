// Citation merging: the working list, the value of a citation, the three-stage comparison and
// the gap sequence of the string sort.
#include "merge/merge_citations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

#include "files/byte_scan.h"

namespace vx {
namespace {

using Slot = CitationWork::Slot;

// The number with which a text begins: blanks skipped, an optional sign, digits and an optional
// decimal fraction. 0 when the text does not begin with a number, and so for a decimal point with
// no digit before it (".5" and "-.5" are texts, ordered by the later stages). Whole numbers of up
// to 15 digits are read as integers (exactly the value of the general reading); the rest as
// decimals.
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
  if (i == start) return 0;
  const bool more = i < n && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.');
  if (!more) {
    const auto value = static_cast<double>(whole);
    return negative ? -value : value;
  }
  i = start;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
  }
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

#if defined(__SSE2__)
// The byte that stands for `c` where two citations of equal numbers are compared: small
// letters as capitals, the hyphen as 31.
unsigned char PageByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<unsigned char>(u - 'a' + 'A');
  return u == '-' ? 31 : u;
}

// The order of two page citations: by their numbers, then by their texts in capitals with the
// hyphen as 31 (what the three stages of Compare come to for them). 0: a duplicate.
int ComparePages(const CitationWork::Page& x, const CitationWork::Page& y) {
  if (x.number != y.number) return x.number < y.number ? -1 : 1;
  const std::uint32_t n = x.length < y.length ? x.length : y.length;
  for (std::uint32_t i = 0; i < n; ++i) {
    const unsigned char a = PageByte(x.text[i]);
    const unsigned char b = PageByte(y.text[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return x.length < y.length ? -1 : x.length > y.length ? 1 : 0;
}

using Page = CitationWork::Page;

// The number of the `d` digits (1 to 8) at `s`, of which 8 bytes may be read: the digits as
// eight at once, those missing as leading zeros.
std::uint64_t DigitsValue(const char* s, unsigned d) {
  std::uint64_t w = 0;
  std::memcpy(&w, s, 8);
  w -= 0x3030303030303030ull;  // a borrow runs only into the bytes beyond the digits
  w <<= 8 * (8 - d);           // those bytes go; zeros come in before the first digit
  w = w * 10 + (w >> 8);       // each byte: a digit times ten plus the next
  return ((w & 0x000000FF000000FFull) * 0x000F424000000064ull +
          ((w >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull) >>
         32;
}

std::uint64_t Mask(__m128i m) {
  return static_cast<unsigned>(_mm_movemask_epi8(m));
}

// SplitPages from masks of the commas, blanks, digits, periods and "<" of t, 64 bytes at a time:
// the bytes are looked at sixteen at a time, and the citations found by their masks; a citation
// that goes on beyond the 64 bytes starts the next 64. False for a text with a "{", with a
// citation that is not a page citation or longer than 64 bytes, or with more citations than
// `capacity`.
bool SplitPagesByMasks(std::string_view t, Page* pages, std::size_t capacity, std::size_t& count) {
  count = 0;
  std::size_t base = 0;  // where the 64 bytes begin: at the start of a citation
  for (;;) {
    const char* const p = t.data() + base;
    const std::size_t n = t.size() - base < 64 ? t.size() - base : 64;
    const bool last = base + n == t.size();
    // The bytes again, with room to read eight from any of them.
    alignas(16) char bytes[64 + 16];
    std::uint64_t commas = 0;
    std::uint64_t blanks = 0;
    std::uint64_t digits = 0;
    std::uint64_t periods = 0;
    std::uint64_t markup = 0;  // "<"
    std::uint64_t braces = 0;
    for (std::size_t at = 0; at < n; at += 16) {
      const __m128i v = LoadUpTo16(p + at, n - at < 16 ? n - at : 16);
      _mm_store_si128(reinterpret_cast<__m128i*>(bytes + at), v);
      braces |= Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('{'))) << at;
      commas |= Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(','))) << at;
      blanks |= Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))) << at;
      periods |= Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))) << at;
      markup |= Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('<'))) << at;
      digits |= Mask(_mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                   _mm_cmpgt_epi8(_mm_set1_epi8('9' + 1), v)))
                << at;
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes + (n + 15) / 16 * 16), _mm_setzero_si128());
    if (braces != 0) return false;
    const std::uint64_t all = n == 64 ? ~0ull : (1ull << n) - 1;
    const std::uint64_t text = ~blanks & ~commas & all;  // the bytes of the citations, trimmed
    std::size_t start = 0;
    for (;;) {
      if (commas == 0 && !last) break;  // the citation goes on beyond these bytes
      if (start >= n) return false;     // an empty citation at the end
      const std::size_t stop = commas != 0 ? static_cast<std::size_t>(__builtin_ctzll(commas)) : n;
      const std::uint64_t below = stop == 64 ? ~0ull : (1ull << stop) - 1;
      const std::uint64_t citation = text & below & ~((1ull << start) - 1);
      if (citation == 0 || count == capacity) return false;
      const auto from = static_cast<unsigned>(__builtin_ctzll(citation));
      const auto to = 64u - static_cast<unsigned>(__builtin_clzll(citation));
      const std::uint64_t after = ~digits >> from;
      const unsigned run = after == 0 ? 64 - from : static_cast<unsigned>(__builtin_ctzll(after));
      // A page citation: a whole number of 1 to 14 digits, not 0, no decimal point after it
      // (the byte after the digits is in the citation or a blank or comma), no "<" second.
      if (run == 0 || run > 14) return false;
      const std::uint64_t number = run <= 8 ? DigitsValue(bytes + from, run)
                                            : DigitsValue(bytes + from, run - 8) * 100000000ull +
                                                  DigitsValue(bytes + from + run - 8, 8);
      if ((number == 0) | (((periods >> from) >> run) & 1u) | ((markup >> from) & 2u)) return false;
      pages[count++] = {p + from, to - from, number};
      if (commas == 0) return true;
      commas &= commas - 1;
      start = stop + 1;
    }
    if (start == 0) return false;
    base += start;
  }
}

// The number of citations from the first on that stand in strictly ascending order (the first
// list of the join, when it is in page order); 0 for a duplicate among them.
std::size_t AscendingRun(const Page* pages, std::size_t count) {
  std::size_t n = 1;
  for (; n < count; ++n) {
    const int order = ComparePages(pages[n - 1], pages[n]);
    if (order == 0) return 0;
    if (order > 0) break;
  }
  return n;
}

// Puts the page citations in order; false at a duplicate. `sorted` is then `pages` or `room`.
// Two ascending runs (the two lists of the join, each in page order) are merged, choosing each
// citation without a branch; any other list is sorted by insertion.
bool SortPages(Page* pages, std::size_t count, Page* room, const Page*& sorted) {
  sorted = pages;
  if (count < 2) return true;
  const std::size_t first = AscendingRun(pages, count);
  if (first == 0) return false;
  if (first == count) return true;
  const std::size_t second = AscendingRun(pages + first, count - first);
  if (second == 0) return false;
  if (first + second == count) {
    const Page* x = pages;
    const Page* const x_end = pages + first;
    const Page* y = x_end;
    const Page* const y_end = pages + count;
    Page* out = room;
    while (x != x_end && y != y_end) {
      const int order =
          x->number != y->number ? (x->number < y->number ? -1 : 1) : ComparePages(*x, *y);
      if (order == 0) return false;
      const bool from_x = order < 0;
      *out++ = from_x ? *x : *y;
      x += from_x;
      y += !from_x;
    }
    while (x != x_end) *out++ = *x++;
    while (y != y_end) *out++ = *y++;
    sorted = room;
    return true;
  }
  // Any other list: insertion sort.
  for (std::size_t i = 1; i < count; ++i) {
    const Page page = pages[i];
    std::size_t j = i;
    for (; j > 0; --j) {
      const int order = ComparePages(pages[j - 1], page);
      if (order == 0) return false;
      if (order < 0) break;
      pages[j] = pages[j - 1];
    }
    pages[j] = page;
  }
  return true;
}

// MergeCitations for a list of page citations only (t without its flag); false, with nothing
// done, for any other list.
bool MergePageCitations(std::string_view t, CitationWork& work, CitationMerge& result) {
  Page* const pages = work.pages.data();
  std::size_t count = 0;
  if (!SplitPagesByMasks(t, pages, work.pages.size(), count)) return false;
  const Page* sorted = nullptr;
  if (!SortPages(pages, count, work.merged.data(), sorted)) {
    Flagged(result, t);
    result.Duplicate = true;
    return true;
  }
  // The citations joined with ", ", each copied sixteen bytes at a time where t goes on for as
  // many (`out` has room beyond the text for that).
  std::size_t total = 2 * (count - 1);
  for (std::size_t i = 0; i < count; ++i) total += sorted[i].length;
  std::string& out = result.Citations;
  out.resize(total + 16);
  char* w = out.data();
  const char* const end = t.data() + t.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      w[0] = ',';
      w[1] = ' ';
      w += 2;
    }
    const Page& page = sorted[i];
    if (page.length <= 16 && end - page.text >= 16)
      std::memcpy(w, page.text, 16);
    else
      std::memcpy(w, page.text, page.length);
    w += page.length;
  }
  out.resize(total);
  return true;
}

#endif

// The flag of the combined text and the blanks after it taken off.
std::string_view WithoutFlag(std::string_view combined) {
  std::string_view t = combined;
  if (t.substr(0, 3) == "###") {
    t.remove_prefix(3);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  }
  return t;
}

}  // namespace

void MergeCitations(std::string_view combined, CitationWork& work, CitationMerge& result) {
  result.Duplicate = false;
  result.Overflow = false;
#if defined(__SSE2__)
  if (MergePageCitations(WithoutFlag(combined), work, result)) return;
#endif
  MergeCitationsByShellSort(combined, work, result);
}

double CitationValue(std::string_view citation) {
  std::string room;
  room.reserve(2 * citation.size() + 16);
  Slot slot;
  Fill(slot, Trimmed(citation), true, room);
  if (slot.value != 0) return slot.value;
  Fold(slot, room);
  return slot.folded_value;
}

void MergeCitationsByShellSort(std::string_view combined, CitationWork& work,
                               CitationMerge& result) {
  result.Duplicate = false;
  result.Overflow = false;
  const std::string_view t = WithoutFlag(combined);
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
