/*
 * Rebuilds a citations field from the views of its CitationList: the flag, then the page
 * citations, then the references, noting each repair as it is made. Each locator first gets a
 * state (kept, dropped or in a run); a single pass then writes the pages by these states and
 * copies what no repair touches. A reference goes out as keyed unless it is a real See also that
 * the target order agrees to sort.
 */
#include "locators/citation_repair.h"

#include "indexfile/text_ops.h"
#include "locators/locator_writer.h"

namespace vx {
namespace {

// Both are below zero because a state of zero or more is the index of a run in review.Runs.
constexpr std::int32_t kKept = -1;
constexpr std::int32_t kDropped = -2;

// For blanks alone find_first_not_of gives npos, and the min then takes the whole text.
std::string_view LeadingBlanks(std::string_view text) {
  return text.substr(0, std::min(text.size(), text.find_first_not_of(' ')));
}

}  // namespace

bool CitationRepairer::Repair(const CitationList& list, const LocatorReview& review,
                              const RepairChoices& choices, std::string& out,
                              std::vector<CitationRepair>& repairs) {
  out.clear();
  repairs.clear();
  out.append(list.Flag);
  AppendPages(list, review, choices, out, repairs);
  for (const CrossReference& r : list.References) {
    if (choices.Order == nullptr || !r.Also || !r.Proper() ||
        !order_.Sort(list, r, *choices.Order)) {
      out.append(r.Keyed);
      continue;
    }
    const std::size_t start = out.size();
    AppendReorderedReference(list, r, order_.Sorted(), out);
    // The length of what stands before the targets, measured on the keyed reference. The skip
    // below is right only while AppendReorderedReference writes these four parts first and at
    // their keyed length.
    const std::size_t words = r.Before.size() + r.Lead.size() + r.Word.size() + r.Trail.size();
    repairs.push_back({RepairKind::kTargetsOrdered,
                       TrimBlanks(r.TargetText),
                       TrimBlanks(std::string_view(out).substr(start + words)),
                       {}});
  }
  // A listed repair is not yet a change: the bytes must differ from the field too.
  return !repairs.empty() && out != list.Field;
}

void CitationRepairer::AppendPages(const CitationList& list, const LocatorReview& review,
                                   const RepairChoices& choices, std::string& out,
                                   std::vector<CitationRepair>& repairs) {
  const std::vector<Locator>& locs = list.Locators;
  if (locs.empty() ||
      (review.Runs.empty() && review.Dropped.empty() && choices.Ranges == RangeStyle::kKeyed)) {
    out.append(list.Pages);
    return;
  }
  state_.assign(locs.size(), kKept);
  // Marked before the runs, which pass over these states, so that a dropped citation inside a run
  // stays out of the joined text.
  for (const DroppedCitation& d : review.Dropped) state_[d.Index] = kDropped;
  for (std::size_t r = 0; r < review.Runs.size(); ++r)
    for (std::uint32_t i = review.Runs[r].First; i <= review.Runs[r].Last; ++i)
      if (state_[i] != kDropped) state_[i] = static_cast<std::int32_t>(r);

  LocatorStyle join;
  join.JoinConsecutive = true;
  join.Ranges = choices.Ranges;
  LocatorStyle ranges;
  ranges.Ranges = choices.Ranges;
  std::size_t dropped = 0;
  bool first = true;
  for (std::uint32_t i = 0; i < locs.size(); ++i) {
    const Locator& loc = locs[i];
    std::string_view piece = loc.Keyed;
    if (state_[i] == kDropped) {
      // Takes the next entry without comparing its Index with i, so review.Dropped must be in
      // ascending order of Index, each index once.
      const DroppedCitation& d = review.Dropped[dropped++];
      const Locator& of = locs[d.Of];
      std::string of_text = TrimBlanks(of.Keyed);
      if (d.Of != d.OfLast) of_text += "-" + TrimBlanks(locs[d.OfLast].Keyed);
      repairs.push_back(
          {d.Reason == DropReason::kTwice ? RepairKind::kDroppedTwice : RepairKind::kDroppedInside,
           TrimBlanks(loc.Keyed),
           {},
           of_text});
      continue;
    }
    if (state_[i] >= 0) {
      const PageRun& run = review.Runs[static_cast<std::size_t>(state_[i])];
      // A run is written whole at its first page; its other pages add nothing more, not even a
      // comma.
      if (i != run.First) continue;
      joined_.clear();
      keyed_.clear();
      for (std::uint32_t k = run.First; k <= run.Last; ++k) {
        if (state_[k] == kDropped) continue;
        if (!joined_.empty()) {
          joined_.push_back(',');
          keyed_.append(", ");
        }
        // joined_ keeps the keyed blanks for the writer, keyed_ is the tidy text for the report:
        // "12" and "  13" give "12,  13" and "12, 13".
        joined_.append(locs[k].Keyed);
        keyed_.append(TrimBlanksView(locs[k].Keyed));
      }
      piece_ = WriteCitationsText(joined_, join);
      piece = piece_;
      repairs.push_back({RepairKind::kJoined, keyed_, TrimBlanks(piece_), {}});
    } else if (choices.Ranges != RangeStyle::kKeyed && loc.Kind == LocatorKind::kRange) {
      piece_ = WriteCitationsText(loc.Keyed, ranges);
      if (piece_ != loc.Keyed) {
        piece = piece_;
        repairs.push_back(
            {RepairKind::kRangeWritten, TrimBlanks(loc.Keyed), TrimBlanks(piece_), {}});
      }
    }
    if (first) {
      // The first citation kept takes the blanks the list began with.
      if (i != 0) {
        // In "12, 10-14" with the 12 dropped, " 10-14" loses its blank and takes those of "12",
        // none, so the list begins "10-14".
        out.append(LeadingBlanks(locs[0].Keyed));
        piece = piece.substr(LeadingBlanks(piece).size());
      }
      first = false;
    } else {
      out.push_back(',');
    }
    out.append(piece);
  }
}

}  // namespace vx
