// The alphabetical order of the targets of one reference, for the check that reports See also
// targets out of order, the repair that puts them in order and the Chicago style that writes
// every reference's targets in order; and the targets written in that order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "locators/citation_list.h"
#include "locators/heading_order.h"
#include "locators/locator_hooks.h"

namespace vx {

// Sorts the named targets (Target::Name not empty) of one reference; its room is reused.
class TargetOrder {
 public:
  // Puts the named targets of `reference` (one of `list`'s) in alphabetical order, each keyed by
  // `order` (the sort key of the heading it names, without the marks and blanks at its end);
  // equal keys keep their order. The targets keep their keyed order where moving one could
  // change what the reference says: a name that itself ends in a mark ("a," of "a,,", which
  // would lose it when read again), one with a markup pair whose span it does not open and close
  // (it would take the span's end along), or a reference that the next one runs on into
  // (CrossReference::RunsOn: another last target could make that one a real See also). Gives
  // whether a target moved.
  bool Sort(const CitationList& list, const CrossReference& reference, const HeadingOrder& order);
  // The indices of the named targets in the order Sort gave (the keyed one when they keep it).
  const std::vector<std::uint32_t>& Sorted() const { return sorted_; }

 private:
  std::vector<std::uint32_t> sorted_;
  std::vector<std::string> keys_;
};

// How targets written in order are spaced.
enum class TargetSpacing : std::uint8_t {
  // Each target's place keeps the blanks keyed before it and the ";" after it, and the targets
  // without a name stay where they stand: only the names and their marks move.
  kKeyed,
  // One blank before the first target, "; " between them, the targets without a name and the
  // blanks at the end left out (the Chicago style).
  kSpaced,
};

// Tells `hooks` the targets `targets` of a reference (not one without a name) in the order
// `sorted` (TargetOrder::Sorted). A target moves with the mark keyed after its name; what ends
// the last target as keyed (a period, say) still ends the reference wherever that target goes,
// not the same mark twice, unless it is the period of an initial ("Ashley, William H."), which
// stays with its name.
void WriteTargetsInOrder(std::span<const Target> targets, const std::vector<std::uint32_t>& sorted,
                         TargetSpacing spacing, LocatorHooks& hooks);

// Appends the reference `reference` of `list` to `out` with its named targets in `sorted`, every
// other byte where it was keyed (TargetSpacing::kKeyed).
void AppendReorderedReference(const CitationList& list, const CrossReference& reference,
                              const std::vector<std::uint32_t>& sorted, std::string& out);

}  // namespace vx
