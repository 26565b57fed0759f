// The page citations of one entry as a copy editor marks them: consecutive pages that could be a
// range, a citation given twice, a page or range that lies inside a range of the same entry, and
// ranges that do not rise. Found once, for the check that reports them and for the repair that
// mends them, so that the two never disagree.
#pragma once

#include <cstdint>
#include <vector>

#include "locators/locator.h"

namespace vx {

// Three or more consecutive pages (ContinuesRun from each to the next), locators First to Last
// with only dropped citations between them: they could be the range "First-Last".
struct PageRun {
  std::uint32_t First = 0;
  std::uint32_t Last = 0;
};

enum class DropReason : std::uint8_t {
  kTwice,   // the same printed citation, dressed alike, stands before it
  kInside,  // it lies inside a rising range, or inside a run of pages, dressed alike
};

// A citation that says nothing the others do not: Index given twice (Of is the earlier one) or
// lying inside a range (Of is the range; for a run of pages, its first page, OfLast its last).
struct DroppedCitation {
  std::uint32_t Index = 0;
  DropReason Reason = DropReason::kTwice;
  std::uint32_t Of = 0;
  std::uint32_t OfLast = 0;
};

struct LocatorReview {
  std::vector<PageRun> Runs;             // in the order of the list
  std::vector<DroppedCitation> Dropped;  // in the order of the list
  std::vector<std::uint32_t> NotRising;  // ranges whose last page is not above the first
  bool Empty() const { return Runs.empty() && Dropped.empty() && NotRising.empty(); }

  // The working room of ReviewLocators, reused from list to list: the citations kept (a run
  // joined as one item), and what each pass marks.
  struct Room {
    std::vector<PageRun> items, scratch;
    std::vector<std::uint32_t> ranges;
    std::vector<bool> dropped, gone;
  };
  Room room;
};

// Reviews a list of page citations (ReadLocators). `keep_repeats`: citations given twice are not
// looked for (the merge's problem flag marks them for the author). The rules, applied as
// --join-consecutive writes a list:
//  - a page, a range or a note whose printed citation stands in one piece and equals an earlier
//    one's, dressed alike, is given twice;
//  - of the rest, a page or a rising range that lies within a rising range of the same numbering
//    dressed alike, or a page within a run of pages joined, is inside (of two ranges of the same
//    pages the later);
//  - three or more consecutive pages next to each other once those are left out form a run;
//    inside and run are looked for again until neither finds more (a page may lie inside a run
//    just found, and leaving one out may bring two runs together).
// Only pages that ContinuesRun joins are joined, so that roman pages join only roman ones and a
// note is never joined.
void ReviewLocators(const std::vector<Locator>& locators, bool keep_repeats, LocatorReview& review);

}  // namespace vx
