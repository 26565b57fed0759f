#include "check/similar_subjects.h"

#include "check/compared_heading.h"
#include "check/subject_keys.h"
#include "locators/heading_order.h"

namespace vx {
namespace {

constexpr int kLineBits = 40;
constexpr std::uint64_t kLineMask = (std::uint64_t{1} << kLineBits) - 1;

}  // namespace

namespace {

// The slot a hash starts at in a table of `size` slots: its bits below the top byte (which chose
// the table) scaled to the size.
std::size_t Home(std::uint64_t form, std::size_t size) {
  return static_cast<std::size_t>((static_cast<unsigned __int128>(form << 8) * size) >> 64);
}

}  // namespace

SimilarSubjects::SimilarSubjects() : tables_(256) {}

std::uint64_t SimilarSubjects::Add(std::uint64_t line, std::string_view subject) {
  headings_.Into(room_, subject);
  if (room_.empty()) return 0;
  std::uint64_t form = KeyHash(room_);
  if (form == 0) form = 1;  // 0 marks a free slot
  const std::uint64_t text = KeyHash(subject) >> kLineBits;
  Table& table = tables_[form >> 56];
  if (table.slots.empty()) table.slots.resize(16);
  const std::size_t size = table.slots.size();
  for (std::size_t at = Home(form, size);; at = at + 1 == size ? 0 : at + 1) {
    Slot& slot = table.slots[at];
    if (slot.form == form) {
      if ((slot.line_and_text >> kLineBits) == text) return 0;  // the same subject again
      return slot.line_and_text & kLineMask;
    }
    if (slot.form != 0) continue;
    slot.form = form;
    slot.line_and_text = (text << kLineBits) | (line & kLineMask);
    if (++table.used * 5 > size * 4) Grow(table);
    return 0;
  }
}

void SimilarSubjects::Grow(Table& table) {
  // By half again, so that the slots stay between two fifths and four fifths in use.
  std::vector<Slot> old(table.slots.size() + table.slots.size() / 2);
  old.swap(table.slots);
  const std::size_t size = table.slots.size();
  for (const Slot& slot : old) {
    if (slot.form == 0) continue;
    std::size_t at = Home(slot.form, size);
    while (table.slots[at].form != 0) at = at + 1 == size ? 0 : at + 1;
    table.slots[at] = slot;
  }
}

}  // namespace vx
