#include "locators/target_order.h"

#include <algorithm>

#include "indexfile/sort_key.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

// The part of `whole` before `part` (a view into it), and the part after it.
std::string_view Before(std::string_view whole, std::string_view part) {
  return whole.substr(0, static_cast<std::size_t>(part.data() - whole.data()));
}
std::string_view After(std::string_view whole, std::string_view part) {
  return whole.substr(static_cast<std::size_t>(part.data() - whole.data()) + part.size());
}

// What a target moved to the end of the reference ends with: its own mark, or the reference's
// end when it has none; not the same mark twice.
void AppendLastEnd(std::string_view own, std::string_view end, std::string& out) {
  const std::string_view mark = TrimBlanksView(own);
  const std::string_view end_mark = TrimBlanksView(end);
  if (mark.empty()) {
    out.append(end);
    return;
  }
  out.append(mark);
  if (end_mark.empty() || end_mark.back() != mark.back()) {
    out.append(end);
  } else {
    out.append(After(end, end_mark));
  }
}

// Whether the markup pairs of a name close every span they open and open every span they close.
// A name that closes a span opened before it ("harbours>i" of "i<See also harbours>i") would
// take the span's end along when moved.
bool BalancedMarkup(std::string_view name) {
  int open = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<' && i > 0) ++open;
    if (name[i] == '>' && i + 1 < name.size() && --open < 0) return false;
  }
  return open == 0;
}

}  // namespace

bool TargetOrder::OutOfOrder(std::span<const Target> targets, const HeadingOrder& order) {
  sorted_.clear();
  for (std::uint32_t i = 0; i < targets.size(); ++i)
    if (!targets[i].Name.empty()) sorted_.push_back(i);
  if (sorted_.size() < 2) return false;
  for (const std::uint32_t i : sorted_)
    if (TargetName(targets[i].Name) != targets[i].Name || !BalancedMarkup(targets[i].Name))
      return false;
  keys_.resize(targets.size());
  for (const std::uint32_t i : sorted_) {
    std::string_view name = targets[i].Name;
    while (!name.empty() && (name.back() == '.' || name.back() == ',' || name.back() == ' '))
      name.remove_suffix(1);
    order.KeyOf(name, keys_[i]);
  }
  bool out_of_order = false;
  for (std::size_t k = 1; k < sorted_.size() && !out_of_order; ++k)
    out_of_order = CompareSortKeys(keys_[sorted_[k - 1]], keys_[sorted_[k]]) > 0;
  if (!out_of_order) return false;
  std::stable_sort(sorted_.begin(), sorted_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return CompareSortKeys(keys_[a], keys_[b]) < 0;
  });
  return true;
}

void AppendReorderedReference(const CitationList& list, const CrossReference& reference,
                              const std::vector<std::uint32_t>& sorted, std::string& out) {
  const std::span<const Target> targets = list.TargetsOf(reference);
  out.append(reference.Before);
  out.append(reference.Lead);
  out.append(reference.Word);
  out.append(reference.Trail);
  std::uint32_t last = 0;
  for (std::uint32_t i = 0; i < targets.size(); ++i)
    if (!targets[i].Name.empty()) last = i;
  const std::string_view end = After(targets[last].Keyed, targets[last].Name);
  std::size_t next = 0;
  for (std::uint32_t slot = 0; slot < targets.size(); ++slot) {
    if (slot > 0) out.push_back(';');
    const Target& here = targets[slot];
    if (here.Name.empty()) {
      out.append(here.Keyed);
      continue;
    }
    const std::uint32_t moved = sorted[next++];
    const Target& target = targets[moved];
    out.append(Before(here.Keyed, here.Name));
    out.append(target.Name);
    const std::string_view own =
        moved == last ? std::string_view() : After(target.Keyed, target.Name);
    if (slot == last)
      AppendLastEnd(own, end, out);
    else
      out.append(own);
  }
}

}  // namespace vx
