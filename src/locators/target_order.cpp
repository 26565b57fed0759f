/*
 * Sorting works on indices: the named targets of a reference are collected, keyed and, if two
 * neighbours stand wrongly, stably sorted, while the targets themselves stay untouched. The writer
 * then walks the places as keyed and fills each named place with the next target of that order,
 * sending the text to the hooks. The indices hold only for the targets they were made from, so
 * both steps need the same reference.
 */
#include "locators/target_order.h"

#include <algorithm>

#include "indexfile/sort_key.h"
#include "indexfile/text_ops.h"
#include "locators/cross_reference.h"
#include "locators/view_parts.h"

namespace vx {
namespace {

// Whether a text ends with the period of an initial: a capital alone before it (" H.", "U.S.").
bool EndsWithInitial(std::string_view text) {
  text = TrimBlanksView(text);
  const std::size_t n = text.size();
  if (n < 2 || text[n - 1] != '.' || text[n - 2] < 'A' || text[n - 2] > 'Z') return false;
  return n == 2 || text[n - 3] == ' ' || text[n - 3] == '.';
}

std::string_view WithoutEndBlanks(std::string_view text) {
  const std::size_t kept = text.find_last_not_of(' ');
  return text.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
}

}  // namespace

bool TargetOrder::Sort(const CitationList& list, const CrossReference& reference,
                       const HeadingOrder& order) {
  const std::span<const Target> targets = list.TargetsOf(reference);
  sorted_.clear();
  for (std::uint32_t i = 0; i < targets.size(); ++i)
    if (!targets[i].Name.empty()) sorted_.push_back(i);
  // From here on the indices are in keyed order, so each return of false leaves an order that can
  // still be written.
  if (sorted_.size() < 2) return false;
  // The position comes from the address, so the reference must be the element in the list itself,
  // not a copy.
  const auto next = static_cast<std::size_t>(&reference - list.References.data()) + 1;
  if (next < list.References.size() && list.References[next].RunsOn()) return false;
  for (const std::uint32_t i : sorted_)
    if (TargetName(targets[i].Name) != targets[i].Name || !SpansBalanced(targets[i].Name))
      return false;
  // Keys are stored by target index, not by place in the order, so sorting the indices leaves them
  // valid.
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

void WriteTargetsInOrder(std::span<const Target> targets, const std::vector<std::uint32_t>& sorted,
                         TargetSpacing spacing, LocatorHooks& hooks) {
  const bool keyed = spacing == TargetSpacing::kKeyed;
  std::uint32_t last = 0;  // the last named target as keyed
  for (std::uint32_t i = 0; i < targets.size(); ++i)
    if (!targets[i].Name.empty()) last = i;
  // What the last target was keyed with after its name ends the reference when that target
  // moves from the end; of the period of an initial, only the blanks after it.
  const std::string_view after_last = TextAfter(targets[last].Keyed, targets[last].Name);
  const bool moves = sorted.back() != last;
  const bool initial = EndsWithInitial(targets[last].Keyed);
  std::string_view end;
  // With "Smith; Adams." and the names without the period, the end is "."; Adams moves forward
  // without it and Smith, now last, takes it: "Adams; Smith."
  if (moves) end = initial ? after_last.substr(WithoutEndBlanks(after_last).size()) : after_last;
  std::size_t k = 0;  // the next of `sorted`
  for (std::uint32_t place = 0; place < targets.size(); ++place) {
    const Target& here = targets[place];
    if (keyed) {
      if (place > 0) hooks.Text(";");
      if (here.Name.empty()) {
        hooks.Text(here.Keyed);
        continue;
      }
      hooks.Text(TextBefore(here.Keyed, here.Name));
    } else {
      if (here.Name.empty()) continue;
      hooks.Text(k == 0 ? " " : "; ");
    }
    // Only named places get this far, and the order has one index for each of them, so it runs out
    // exactly at the last.
    const std::uint32_t i = sorted[k++];
    const Target& target = targets[i];
    hooks.BeginTarget(target.Name);
    hooks.Text(target.Name);
    hooks.EndTarget();
    std::string_view own = TextAfter(target.Keyed, target.Name);
    // The moved target gives up its ending here, which is written after the new last name instead;
    // an initial keeps its period and loses only the blanks.
    if (i == last && moves) own = initial ? WithoutEndBlanks(own) : std::string_view();
    if (k < sorted.size() || !moves) {
      hooks.Text(keyed ? own : WithoutEndBlanks(own));
      continue;
    }
    // The last name now: its own mark, then the reference's end unless it is the same mark.
    const std::string_view mark = TrimBlanksView(own);
    const std::string_view end_mark = TrimBlanksView(end);
    hooks.Text(keyed ? mark : WithoutEndBlanks(own));
    if (!mark.empty() && !end_mark.empty() && mark.back() == end_mark.back()) {
      // The mark is already written, so only the blanks keyed after it follow.
      if (keyed) hooks.Text(TextAfter(end, end_mark));
    } else {
      hooks.Text(keyed ? end : end_mark);
    }
  }
}

void AppendReorderedReference(const CitationList& list, const CrossReference& reference,
                              const std::vector<std::uint32_t>& sorted, std::string& out) {
  PlainLocatorHooks hooks(out);
  hooks.Text(reference.Before);
  hooks.Text(reference.Lead);
  hooks.Text(reference.Word);
  hooks.Text(reference.Trail);
  WriteTargetsInOrder(list.TargetsOf(reference), sorted, TargetSpacing::kKeyed, hooks);
}

}  // namespace vx
