// The mechanical repairs of a citations field: consecutive pages joined into a range, a citation
// given twice or lying inside a range of the entry left out, ranges written in a style, and the
// targets of a See also put in alphabetical order. Every other byte stays as keyed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "locators/citation_list.h"
#include "locators/heading_order.h"
#include "locators/locator_review.h"
#include "locators/locator_style.h"
#include "locators/target_order.h"

namespace vx {

enum class RepairKind : std::uint8_t {
  kJoined,          // consecutive pages written as a range
  kDroppedTwice,    // a citation given twice left out
  kDroppedInside,   // a citation inside a range of the entry left out
  kRangeWritten,    // a range written in the chosen style
  kTargetsOrdered,  // the targets of a See also put in alphabetical order
};

// One repair: what was keyed and what is written instead (without the blanks at their ends;
// empty for a citation left out). A run joined is keyed as its pages separated by ", ", the
// targets of a See also as the text after its words. `Of` is, for a citation left out, the
// citation it repeats or the range it lies inside.
struct CitationRepair {
  RepairKind Kind = RepairKind::kJoined;
  std::string Keyed;
  std::string Written;
  std::string Of;
};

struct RepairChoices {
  RangeStyle Ranges = RangeStyle::kKeyed;  // kKeyed leaves every range as keyed
  // The order of See also targets (the index's); nullptr leaves the targets as keyed.
  const HeadingOrder* Order = nullptr;
};

// Repairs fields one at a time; its room is reused.
class CitationRepairer {
 public:
  // Writes the field of `list` into `out` with the repairs that `review` (ReviewLocators of the
  // list's locators) and `choices` call for, and lists them in `repairs` in the order of the field.
  // Runs and ranges are written as the locator writer writes them under --join-consecutive and
  // --ranges; a citation left out goes with the comma before it (after it, for the first). Gives
  // whether the field changed; when not, `out` is the field as keyed.
  bool Repair(const CitationList& list, const LocatorReview& review, const RepairChoices& choices,
              std::string& out, std::vector<CitationRepair>& repairs);

 private:
  void AppendPages(const CitationList& list, const LocatorReview& review,
                   const RepairChoices& choices, std::string& out,
                   std::vector<CitationRepair>& repairs);

  TargetOrder order_;
  std::vector<std::int32_t> state_;  // of each locator: kept, dropped, or in the run of that index
  std::string piece_, joined_, keyed_;
};

}  // namespace vx
