#include "locators/locator_review.h"

#include <algorithm>

namespace vx {
namespace {

using Item = PageRun;  // a kept citation (First == Last), or a run of pages joined

bool Joined(const Item& item) {
  return item.First != item.Last;
}

bool Repeatable(const Locator& loc) {
  return (loc.Kind == LocatorKind::kPage || loc.Kind == LocatorKind::kRange ||
          loc.Kind == LocatorKind::kNote) &&
         !loc.Core.empty();
}

bool IsRisingRange(const Locator& loc) {
  return loc.Kind == LocatorKind::kRange && loc.Rises;
}

// The locator written `k`th under `rules`.
std::uint32_t At(const ReviewRules& rules, std::size_t k) {
  return rules.Order.empty() ? static_cast<std::uint32_t>(k) : rules.Order[k];
}

// Whether a list may hold a run, a repeat or a citation inside a range, by the pages alone (the
// markup aside): most lists hold none, and are told so at once. `kOrdered`: the citations are
// written in rules.Order.
template <bool kOrdered>
bool MayHaveAnyIn(const std::vector<Locator>& locs, const ReviewRules& rules) {
  auto at = [&](std::size_t k) {
    if constexpr (kOrdered)
      return rules.Order[k];
    else
      return static_cast<std::uint32_t>(k);
  };
  for (std::size_t k = 0; k < locs.size(); ++k) {
    const std::uint32_t i = at(k);
    const Locator& loc = locs[i];
    if (k + 1 < locs.size() && ContinuesRun(loc, locs[at(k + 1)])) return true;
    if (loc.Kind == LocatorKind::kEmpty || loc.Kind == LocatorKind::kOther) continue;
    if (!rules.Repeats && !IsRisingRange(loc)) continue;
    for (std::uint32_t j = 0; j < locs.size(); ++j) {
      const Locator& other = locs[j];
      if (j == i || other.Numbering != loc.Numbering) continue;
      if (IsRisingRange(loc) &&
          (other.Kind == LocatorKind::kPage || (rules.RangesInside && IsRisingRange(other))) &&
          other.First >= loc.First && other.Last <= loc.Last)
        return true;
      if (rules.Repeats && j < i && other.Kind == loc.Kind && other.First == loc.First &&
          other.Last == loc.Last)
        return true;
    }
  }
  return false;
}

bool MayHaveAny(const std::vector<Locator>& locs, const ReviewRules& rules) {
  return rules.Order.empty() ? MayHaveAnyIn<false>(locs, rules) : MayHaveAnyIn<true>(locs, rules);
}

class Reviewer {
 public:
  Reviewer(const std::vector<Locator>& locs, const ReviewRules& rules, LocatorReview& review)
      : locs_(locs),
        rules_(rules),
        review_(review),
        dropped_(review.room.dropped),
        items_(review.Kept),
        scratch_(review.room.scratch),
        ranges_(review.room.ranges),
        gone_(review.room.gone) {
    dropped_.assign(locs.size(), false);
  }

  void DropRepeats() {
    for (std::size_t k = 0; k < locs_.size(); ++k) {
      const std::uint32_t i = At(rules_, k);
      const Locator& loc = locs_[i];
      if (!Repeatable(loc)) continue;
      for (std::size_t m = 0; m < k; ++m) {
        const std::uint32_t j = At(rules_, m);
        const Locator& earlier = locs_[j];
        if (dropped_[j] || !Repeatable(earlier) || earlier.Kind != loc.Kind ||
            earlier.Core != loc.Core || !DressedAlike(earlier, loc))
          continue;
        Drop(i, DropReason::kTwice, j, j);
        break;
      }
    }
  }

  void KeepTheRest() {
    items_.clear();
    for (std::size_t k = 0; k < locs_.size(); ++k) {
      const std::uint32_t i = At(rules_, k);
      if (!dropped_[i]) items_.push_back({i, i});
    }
  }

  // Until neither finds more: citations inside ranges left out, runs of pages joined.
  void DropInsideAndJoin() {
    for (;;) {
      const bool dropped = DropInside();
      const bool joined = Join();
      if (!dropped && !joined) break;
    }
    for (const Item& item : items_)
      if (Joined(item)) review_.Runs.push_back({item.First, item.Last});
  }

  void Finish() {
    std::sort(review_.Dropped.begin(), review_.Dropped.end(),
              [](const DroppedCitation& a, const DroppedCitation& b) { return a.Index < b.Index; });
  }

 private:
  void Drop(std::uint32_t index, DropReason reason, std::uint32_t of, std::uint32_t of_last) {
    dropped_[index] = true;
    review_.Dropped.push_back({index, reason, of, of_last});
  }

  // Whether the kept citation `item` lies inside the range `range` (another item).
  bool Inside(const Item& item, std::uint32_t k, const Item& range, std::uint32_t r) const {
    if (Joined(item)) return false;
    const Locator& loc = locs_[item.First];
    const Locator& first = locs_[range.First];
    if (!DressedAlike(loc, first)) return false;
    if (loc.Kind != LocatorKind::kPage && !(rules_.RangesInside && IsRisingRange(loc)))
      return false;
    if (Joined(range))
      return loc.Numbering == first.Numbering && loc.First >= first.First &&
             loc.Last <= locs_[range.Last].First;
    if (!WithinRange(loc, first)) return false;
    // Of two ranges of the same pages, the later is the one inside.
    return !(IsRisingRange(loc) && loc.First == first.First && loc.Last == first.Last) || k > r;
  }

  bool DropInside() {
    ranges_.clear();
    for (std::uint32_t k = 0; k < items_.size(); ++k)
      if (Joined(items_[k]) || IsRisingRange(locs_[items_[k].First])) ranges_.push_back(k);
    if (ranges_.empty()) return false;
    bool any = false;
    gone_.assign(items_.size(), false);
    for (std::uint32_t k = 0; k < items_.size(); ++k) {
      for (const std::uint32_t r : ranges_) {
        if (r == k || gone_[r] || !Inside(items_[k], k, items_[r], r)) continue;
        gone_[k] = true;
        Drop(items_[k].First, DropReason::kInside, items_[r].First, items_[r].Last);
        any = true;
        break;
      }
    }
    if (!any) return false;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < items_.size(); ++k)
      if (!gone_[k]) items_[kept++] = items_[k];
    items_.resize(kept);
    return true;
  }

  bool Join() {
    bool any = false;
    scratch_.clear();
    for (std::size_t k = 0; k < items_.size();) {
      std::size_t end = k + 1;
      if (!Joined(items_[k]))
        while (end < items_.size() && !Joined(items_[end]) &&
               ContinuesRun(locs_[items_[end - 1].First], locs_[items_[end].First]))
          ++end;
      if (end - k >= 3) {
        scratch_.push_back({items_[k].First, items_[end - 1].First});
        any = true;
      } else {
        scratch_.insert(scratch_.end(), items_.begin() + static_cast<std::ptrdiff_t>(k),
                        items_.begin() + static_cast<std::ptrdiff_t>(end));
      }
      k = end;
    }
    items_.swap(scratch_);
    return any;
  }

  const std::vector<Locator>& locs_;
  const ReviewRules& rules_;
  LocatorReview& review_;
  std::vector<bool>& dropped_;
  std::vector<Item>&items_, &scratch_;
  std::vector<std::uint32_t>& ranges_;
  std::vector<bool>& gone_;
};

}  // namespace

namespace {

// Starts a review: nothing found yet but the ranges that do not rise.
void FindNotRising(const std::vector<Locator>& locators, LocatorReview& review) {
  review.Runs.clear();
  review.Dropped.clear();
  review.NotRising.clear();
  for (std::uint32_t i = 0; i < locators.size(); ++i)
    if (locators[i].Kind == LocatorKind::kRange && !locators[i].Rises)
      review.NotRising.push_back(i);
}

}  // namespace

void ReviewLocators(const std::vector<Locator>& locators, const ReviewRules& rules,
                    LocatorReview& review) {
  FindNotRising(locators, review);
  // A single citation has nothing to join, repeat or lie inside.
  if (locators.size() < 2 || !MayHaveAny(locators, rules)) return;
  Reviewer reviewer(locators, rules, review);
  if (rules.Repeats) reviewer.DropRepeats();
  reviewer.KeepTheRest();
  reviewer.DropInsideAndJoin();
  reviewer.Finish();
}

void ReviewCitations(const CitationList& list, ReviewRules rules, LocatorReview& review) {
  if (list.PagesRunOn()) {
    // Leaving out or joining the last page could make a real See also of the text it runs on
    // into ("3s, 33ee also" without its 33 is "3see also").
    FindNotRising(list.Locators, review);
    return;
  }
  if (!list.Flag.empty()) rules.Repeats = false;
  ReviewLocators(list.Locators, rules, review);
}

}  // namespace vx
