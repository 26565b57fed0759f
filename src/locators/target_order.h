// The alphabetical order of the targets of one reference, for the check that reports targets out
// of order and the repair that puts them in order, and a reference written with its targets in
// that order and every other byte where it was keyed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "locators/citation_list.h"
#include "locators/heading_order.h"

namespace vx {

// Sorts the named targets (Target::Name not empty) of one reference; its room is reused.
class TargetOrder {
 public:
  // Whether the named targets stand out of alphabetical order. Each is keyed by `order` (the sort
  // key of the heading it names, without the marks and blanks at its end); equal keys keep their
  // order. Targets whose name itself ends in a mark ("a," of "a,,", which would lose it when
  // moved), or holds a markup pair whose span it does not open and close, are left as keyed:
  // false.
  bool OutOfOrder(std::span<const Target> targets, const HeadingOrder& order);
  // After OutOfOrder gave true: the indices of the named targets in alphabetical order.
  const std::vector<std::uint32_t>& Sorted() const { return sorted_; }

 private:
  std::vector<std::uint32_t> sorted_;
  std::vector<std::string> keys_;
};

// Appends the reference `reference` of `list` to `out` with its named targets in `sorted` (the
// order TargetOrder gave): each target's blanks before it stay where they stand, a target moves
// with the mark or blanks keyed after it, and what ends the last target as keyed (a period, say)
// still ends the reference.
void AppendReorderedReference(const CitationList& list, const CrossReference& reference,
                              const std::vector<std::uint32_t>& sorted, std::string& out);

}  // namespace vx
