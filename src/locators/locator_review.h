// The page citations of one entry as a copy editor marks them: consecutive pages that could be a
// range, a citation given twice, a page or range that lies inside a range of the same entry, and
// ranges that do not rise. Found once, for the check that reports them, for the repair that mends
// them and for the writer that joins pages under --join-consecutive.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "locators/citation_list.h"
#include "locators/locator.h"

namespace vx {

// Three or more consecutive pages (ContinuesRun from each to the next), locators First to Last
// with only dropped citations between them in the order reviewed: they could be the range
// "First-Last". As a kept citation (LocatorReview::Kept), First == Last for one not joined.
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

// What a review looks for besides runs of pages and pages inside ranges.
struct ReviewRules {
  // Citations given twice (the check's finding; --join-consecutive writes them as keyed).
  bool Repeats = true;
  // A range inside a range of the entry, left out as a page is (the check's finding;
  // --join-consecutive leaves out pages only).
  bool RangesInside = true;
  // The order the citations are written in, as their indices (--front-matter first puts the
  // roman ones first); empty for the keyed order. Pages are next to each other in this order.
  std::span<const std::uint32_t> Order;
};

struct LocatorReview {
  std::vector<PageRun> Runs;             // in the order reviewed
  std::vector<DroppedCitation> Dropped;  // in the order of the list
  std::vector<std::uint32_t> NotRising;  // ranges whose last page is not above the first
  // When Changes(): the citations kept, in the order reviewed, a run as one item.
  std::vector<PageRun> Kept;
  bool Empty() const { return !Changes() && NotRising.empty(); }
  // Whether a run is joined or a citation left out.
  bool Changes() const { return !Runs.empty() || !Dropped.empty(); }

  // The working room of a review, reused from list to list.
  struct Room {
    std::vector<PageRun> scratch;
    std::vector<std::uint32_t> ranges;
    std::vector<bool> dropped, gone;
  };
  Room room;
};

// Reviews a list of page citations (ReadLocators) under `rules`, in the order they are written:
//  - a page, a range or a note whose printed citation stands in one piece and equals an earlier
//    one's, dressed alike, is given twice;
//  - of the rest, a page (or, with RangesInside, a rising range) that lies within a rising range
//    of the same numbering dressed alike, or a page within a run of pages joined, is inside (of
//    two ranges of the same pages the later);
//  - three or more consecutive pages next to each other once those are left out form a run;
//    inside and run are looked for again until neither finds more (a page may lie inside a run
//    just found, and leaving one out may bring two runs together).
// Only pages that ContinuesRun joins are joined, so that roman pages join only roman ones and a
// note is never joined. The check reports what this finds, its repair and --join-consecutive
// mend it, so that the three never disagree.
void ReviewLocators(const std::vector<Locator>& locators, const ReviewRules& rules,
                    LocatorReview& review);

// The review of the page citations of a list read whole: citations given twice are not looked for
// where the merge's problem flag marks them for the author, and pages that run on into the words
// of a reference (CitationList::PagesRunOn) have nothing joined or left out.
void ReviewCitations(const CitationList& list, ReviewRules rules, LocatorReview& review);

}  // namespace vx
