#include "format/citation_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "files/byte_scan.h"
#include "format/entry_marks.h"
#include "indexfile/index_record.h"
#include "locators/cross_reference.h"

namespace vx {
namespace {

// Where the bytes the quick marking looks for stand among the up to 64 bytes of `text` from `at`
// on: bit i for byte at + i.
struct CitationBytes {
  std::uint64_t e = 0, hyphen = 0, comma = 0;
};

CitationBytes CitationBytesAt(std::string_view text, std::size_t at) {
  const std::size_t n = std::min<std::size_t>(64, text.size() - at);
  const char* const p = text.data() + at;
  CitationBytes bytes;
  std::size_t i = 0;
#if defined(__SSE2__)
  auto add = [&bytes](__m128i v, unsigned shift, std::size_t to) {
    auto mask = [&v, shift](char c) {
      return std::uint64_t{
                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))))} >>
             shift;
    };
    bytes.e |= mask('e') << to;
    bytes.hyphen |= mask('-') << to;
    bytes.comma |= mask(',') << to;
  };
  for (; i + 16 <= n; i += 16) add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), 0, i);
  // The last bytes: the sixteen that end with them, when the text has as many.
  if (i < n && at + n >= 16) {
    add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)),
        static_cast<unsigned>(16 - (n - i)), i);
    i = n;
  }
#endif
  for (; i < n; ++i) {
    bytes.e |= std::uint64_t{p[i] == 'e'} << i;
    bytes.hyphen |= std::uint64_t{p[i] == '-'} << i;
    bytes.comma |= std::uint64_t{p[i] == ','} << i;
  }
  return bytes;
}

// The hooks that write the text with its marks.
class MarkingHooks final : public LocatorHooks {
 public:
  explicit MarkingHooks(std::string& out) : out_(out) {}
  void Text(std::string_view cp437) override { out_.append(cp437); }
  void RangeDash() override { Put(kMarkRangeDash, "-"); }
  void BeginReferenceWord() override { Put(kMarkWordStart); }
  void EndReferenceWord() override { Put(kMarkWordEnd); }
  void BeginTarget(std::string_view name) override {
    marked_ = SpansBalanced(name);
    if (marked_) Put(kMarkTargetStart);
  }
  void EndTarget() override {
    if (marked_) Put(kMarkTargetEnd);
  }

 private:
  void Put(char mark, std::string_view after = {}) {
    out_.push_back(kEntryMark);
    out_.push_back(mark);
    out_.append(after);
  }
  std::string& out_;
  bool marked_ = false;
};

}  // namespace

std::string_view CitationText::Restyled(std::string_view field, const LocatorStyle& style) {
  opens_ = false;
  if (style.AsKeyed()) return field;
  ReadCitations(field, list_);
  restyled_.clear();
  PlainLocatorHooks hooks(restyled_);
  writer_.Write(list_, style, hooks);
  opens_ = !list_.References.empty() && list_.Flag.empty() && list_.Pages.empty() &&
           list_.References.front().Proper();
  return restyled_;
}

bool CitationText::CutSeeAlso(std::string_view& rest, std::string_view& see_also) {
  ReadCrossReferences(restyled_, cut_);
  const CrossReference* also = cut_.SeeAlso();
  if (also == nullptr || !also->Proper()) return false;
  const std::string_view text = restyled_;
  rest = text.substr(0, static_cast<std::size_t>(also->Keyed.data() - text.data()));
  see_also = text.substr(static_cast<std::size_t>(also->Lead.data() - text.data()));
  return true;
}

void CitationText::Mark(std::string& paragraph, std::size_t from) {
  if (from >= paragraph.size()) return;
  const std::string_view text = std::string_view(paragraph).substr(from);
  const std::size_t n = text.size();
  // Only a citation with a hyphen may be a range, read alone; an "ee" may be a See or a See also,
  // and then the list is read whole. The text is looked at 64 bytes at a time.
  const std::size_t pages = IsProblemCase(text) ? 4 : 0;
  hyphens_.clear();
  bool e_before = false;      // the byte before the block is an "e"
  std::size_t first = pages;  // the next hyphen's citation begins here or after
  std::size_t next = pages;   // a hyphen before this lies in a citation already read
  for (std::size_t at = 0; at < n; at += 64) {
    const CitationBytes bytes = CitationBytesAt(paragraph, from + at);
    if ((bytes.e & (bytes.e >> 1)) != 0 || (e_before && (bytes.e & 1) != 0)) {
      MarkByWritingBack(paragraph, from);
      return;
    }
    e_before = (bytes.e >> 63) != 0;
    for (std::uint64_t h = bytes.hyphen; h != 0; h &= h - 1) {
      const auto bit = static_cast<unsigned>(__builtin_ctzll(h));
      if (at + bit < next) continue;
      // The citation around it: from just after the comma before it to the comma after it.
      const std::uint64_t before = bytes.comma & ((std::uint64_t{1} << bit) - 1);
      if (before != 0)
        first = std::max(first, at + 64 - static_cast<std::size_t>(__builtin_clzll(before)));
      const std::uint64_t after = bit == 63 ? 0 : bytes.comma & (~std::uint64_t{0} << (bit + 1));
      const std::size_t last = after != 0 ? at + static_cast<std::size_t>(__builtin_ctzll(after))
                                          : std::min(text.find(',', at + 64), n);
      const std::size_t dash = RangeDashAt(text.substr(first, last - first), locator_, room_);
      if (dash != std::string_view::npos) hyphens_.push_back(first + dash);
      first = next = last + 1;
    }
    if (bytes.comma != 0)
      first = std::max(first, at + 64 - static_cast<std::size_t>(__builtin_clzll(bytes.comma)));
  }
  if (hyphens_.empty()) return;
  // Each mark goes before its hyphen: the text after each moves once, from the last on.
  paragraph.resize(from + n + 2 * hyphens_.size());
  char* const p = paragraph.data() + from;
  std::size_t end = n;  // the text from the last hyphen not yet moved to here
  for (std::size_t k = hyphens_.size(); k-- > 0;) {
    const std::size_t at = hyphens_[k];
    std::memmove(p + at + 2 * (k + 1), p + at, end - at);
    p[at + 2 * k] = kEntryMark;
    p[at + 2 * k + 1] = kMarkRangeDash;
    end = at;
  }
}

void CitationText::MarkByWritingBack(std::string& paragraph, std::size_t from) {
  if (from >= paragraph.size()) return;
  ReadCitations(std::string_view(paragraph).substr(from), list_);
  marked_.clear();
  MarkingHooks hooks(marked_);
  writer_.Write(list_, LocatorStyle{}, hooks);
  paragraph.replace(from, std::string::npos, marked_);
}

}  // namespace vx
