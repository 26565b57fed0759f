// The ways a citation list may be written back besides as keyed: the ranges, consecutive pages
// joined, the front matter first, and the cross references as the Chicago Manual of Style sets
// them. Each choice is the indexer's; as keyed, the list is written back byte for byte.
#pragma once

#include "locators/heading_order.h"

namespace vx {

enum class RangeStyle : unsigned char {
  kKeyed,    // each range as keyed
  kFull,     // both numbers whole: 23-29, 140-143, 1496-1500
  kChicago,  // the Chicago elision: 3-10, 101-8, 321-28, 1496-500
};

enum class FrontMatterStyle : unsigned char {
  kKeyed,  // the citations in the order keyed
  kFirst,  // roman pages before the others, each kind in its keyed order (ix, x, 3, 21)
};

enum class CrossReferenceStyle : unsigned char {
  kKeyed,    // as keyed
  kChicago,  // a period before See and See also ("Big Muddy. See Missouri River"), the words
             // with a capital, several targets in alphabetical order separated by semicolons
};

struct LocatorStyle {
  RangeStyle Ranges = RangeStyle::kKeyed;
  // Three or more consecutive pages of one numbering and dressed alike become a range (23, 24,
  // 25 is 23-25), and a page inside a range of the same entry, dressed alike, is dropped.
  bool JoinConsecutive = false;
  FrontMatterStyle FrontMatter = FrontMatterStyle::kKeyed;
  CrossReferenceStyle CrossReferences = CrossReferenceStyle::kKeyed;
  // The alphabetical order of the targets under the Chicago style; nullptr for the order of a
  // header with no ignored words.
  const HeadingOrder* Order = nullptr;

  // Whether every choice is as keyed, so that a list is written back as it was read.
  bool AsKeyed() const {
    return Ranges == RangeStyle::kKeyed && !JoinConsecutive &&
           FrontMatter == FrontMatterStyle::kKeyed &&
           CrossReferences == CrossReferenceStyle::kKeyed;
  }
  bool operator==(const LocatorStyle&) const = default;

  // Every choice of the Chicago Manual of Style at once (`--house chicago`).
  static LocatorStyle Chicago() {
    LocatorStyle style;
    style.Ranges = RangeStyle::kChicago;
    style.JoinConsecutive = true;
    style.FrontMatter = FrontMatterStyle::kFirst;
    style.CrossReferences = CrossReferenceStyle::kChicago;
    return style;
  }
};

}  // namespace vx
