#include "format/citation_text.h"

#include "files/byte_scan.h"
#include "format/entry_marks.h"
#include "indexfile/index_record.h"

namespace vx {
namespace {

// Whether the markup pairs of a target's name close what they open, so that a styled file can
// set the target apart without cutting a span.
bool SpansBalanced(std::string_view name) {
  int open = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i + 1 < name.size() && name[i + 1] == '<') {
      ++open;
      ++i;
    } else if (name[i] == '>') {
      if (--open < 0) return false;
      ++i;
    }
  }
  return open == 0;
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
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  // An "ee" may be a See or a See also: the list is read whole.
  for (const char* e = begin; (e = FindFirstOf(e, end, 'e', 'e')) != end; ++e) {
    if (e + 1 < end && e[1] == 'e') {
      MarkByWritingBack(paragraph, from);
      return;
    }
  }
  // Otherwise only a citation with a hyphen may be a range, read alone.
  const char* const pages = IsProblemCase(text) ? begin + 4 : begin;
  hyphens_.clear();
  for (const char* h = pages; (h = FindFirstOf(h, end, '-', '-')) != end;) {
    const char* first = h;
    while (first > pages && first[-1] != ',') --first;
    const char* const last = FindFirstOf(h, end, ',', ',');
    const std::size_t dash = RangeDashAt(
        std::string_view(first, static_cast<std::size_t>(last - first)), locator_, room_);
    if (dash != std::string_view::npos)
      hyphens_.push_back(static_cast<std::size_t>(first - begin) + dash);
    if (last == end) break;
    h = last + 1;
  }
  static constexpr char kDash[] = {kEntryMark, kMarkRangeDash};
  for (auto it = hyphens_.rbegin(); it != hyphens_.rend(); ++it)
    paragraph.insert(from + *it, kDash, 2);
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
