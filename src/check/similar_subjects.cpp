#include "check/similar_subjects.h"

#include "check/compared_heading.h"
#include "check/subject_keys.h"

namespace vx {
namespace {

constexpr int kLineBits = 40;
constexpr std::uint64_t kLineMask = (std::uint64_t{1} << kLineBits) - 1;

}  // namespace

SimilarSubjects::SimilarSubjects() : table_(BuildFoldTable()), slots_(1024) {}

std::uint64_t SimilarSubjects::Add(std::uint64_t line, std::string_view subject) {
  ComparedHeadingInto(room_, subject, table_);
  if (room_.empty()) return 0;
  std::uint64_t form = KeyHash(room_);
  if (form == 0) form = 1;  // 0 marks a free slot
  const std::uint64_t text = KeyHash(subject) >> kLineBits;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = form & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.form == form) {
      if ((slot.line_and_text >> kLineBits) == text) return 0;  // the same subject again
      return slot.line_and_text & kLineMask;
    }
    if (slot.form != 0) continue;
    slot.form = form;
    slot.line_and_text = (text << kLineBits) | (line & kLineMask);
    if (++used_ * 4 > slots_.size() * 3) Grow();
    return 0;
  }
}

void SimilarSubjects::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.form == 0) continue;
    std::size_t at = slot.form & mask;
    while (slots_[at].form != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace vx
