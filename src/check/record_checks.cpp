/*
 * Reads one record's citations into list_, then reports on them in two steps: Check looks at the
 * field as a whole, its pages and its references, and CheckLocators at how the page citations
 * stand to each other. Both steps append to the caller's findings. The list and the review stay in
 * the object after Check, where the returned facts and the accessors reach them until the next
 * record overwrites them.
 */
#include "check/record_checks.h"

#include <cstdio>

#include "check/citation_review.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

std::string Plural(std::size_t n, const char* one, const char* many) {
  return n == 1 ? one : many;
}

}  // namespace

std::string QuotedList(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) {
    if (!out.empty()) out += ", ";
    out += "\"" + t + "\"";
  }
  return out;
}

// An empty view stands both for no plain See and for a See that names nothing.
std::string_view RecordFacts::SeeTargets() const {
  const CrossReference* see = See();
  return see ? TrimBlanksView(see->TargetText) : std::string_view();
}

RecordFacts RecordChecks::Check(std::uint64_t line, const IndexRecord& record,
                                std::vector<Finding>& out) {
  ReadCitations(record.Citations, list_);
  // CheckLocators does not run for a record without pages, so what the last record left must be
  // cleared here, or Review() would still show it.
  review_.Runs.clear();
  review_.Dropped.clear();
  review_.NotRising.clear();
  RecordFacts facts;
  facts.Citations = &list_;
  auto report = [&](FindingKind kind, std::string text) {
    out.push_back(RecordFinding(line, kind, std::move(text), record));
  };

  // The flag does not end the checks; the rest of the field is still looked at.
  if (!list_.Flag.empty())
    report(FindingKind::kProblemCase, "Problem case left to settle: \"" + record.Citations + "\"");

  const std::string_view pages = TrimBlanksView(list_.Pages);
  // A field with only a reference is in order without pages; "000" skips the page checks too and
  // leaves PageCount at 0.
  if (pages.empty()) {
    if (list_.References.empty())
      report(FindingKind::kEmptyCitation,
             "No citations (\"000\" marks an entry without page citations)");
  } else if (!list_.NoPages()) {
    const CitationReview review = ReviewPageCitations(list_.Locators, options_.LastPage);
    facts.PageCount = review.Count;
    if (review.Empty > 0)
      report(FindingKind::kEmptyCitation,
             Plural(review.Empty, "Empty citation", "Empty citations") + " in \"" +
                 std::string(pages) + "\"");
    if (!review.PastLast.empty()) {
      char last[32];
      // The last page is a double; it is printed without decimals, so 312 reads "312".
      std::snprintf(last, sizeof last, "%.0f", options_.LastPage);
      report(FindingKind::kPastLastPage,
             "Past the last page, " + std::string(last) + ": " + QuotedList(review.PastLast));
    }
    if (!review.NotPages.empty())
      report(FindingKind::kOddCitation,
             Plural(review.NotPages.size(), "Not a page citation", "Not page citations") +
                 ", where the others are: " + QuotedList(review.NotPages));
    CheckLocators(line, record, out);
  }

  // PageCount leaves out empty citations and "000", so a See beside "000" is not reported.
  if (list_.See() && facts.PageCount > 0)
    report(FindingKind::kSeeWithPages,
           "See \"" + std::string(facts.SeeTargets()) + "\" on an entry that has page citations");
  for (const CrossReference& r : list_.References) {
    // A plain See is passed over; a See also is reported when Sort returns true.
    if (!r.Also || !r.Proper() || !targets_.Sort(list_, r, order_)) continue;
    report(FindingKind::kSeeAlsoOrder,
           "See also targets out of alphabetical order: \"" + TrimBlanks(r.TargetText) + "\"");
  }
  return facts;
}

// Findings are grouped by kind, so a record with three repeated pages gets one finding that lists
// all three.
void RecordChecks::CheckLocators(std::uint64_t line, const IndexRecord& record,
                                 std::vector<Finding>& out) {
  const std::vector<Locator>& locs = list_.Locators;
  ReviewCitations(list_, ReviewRules{}, review_);
  if (review_.Empty()) return;
  auto keyed = [&](std::uint32_t i) { return TrimBlanks(locs[i].Keyed); };
  // The pages of a run as keyed, those left out of it aside.
  auto run = [&](std::uint32_t first, std::uint32_t last) {
    // Walks the run and the dropped citations side by side, which relies on Dropped being in
    // rising order of Index. For 4, 5, 5, 6 with index 2 dropped, the text is "4, 5, 6".
    std::string text;
    std::size_t dropped = 0;
    for (std::uint32_t i = first; i <= last; ++i) {
      while (dropped < review_.Dropped.size() && review_.Dropped[dropped].Index < i) ++dropped;
      if (dropped < review_.Dropped.size() && review_.Dropped[dropped].Index == i) continue;
      text += (text.empty() ? "" : ", ") + keyed(i);
    }
    return text;
  };
  auto report = [&](FindingKind kind, std::string text) {
    out.push_back(RecordFinding(line, kind, std::move(text), record));
  };

  if (!review_.Runs.empty()) {
    std::vector<std::string> runs;
    for (const PageRun& r : review_.Runs) runs.push_back(run(r.First, r.Last));
    report(FindingKind::kConsecutivePages,
           Plural(runs.size(), "Consecutive pages that could be a range: ",
                  "Consecutive pages that could be ranges: ") +
               QuotedList(runs));
  }
  std::vector<std::string> twice;
  std::string inside;
  // A dropped citation goes to one of two lists: repeats are only quoted, the others are named
  // with what holds them.
  for (const DroppedCitation& d : review_.Dropped) {
    if (d.Reason == DropReason::kTwice) {
      twice.push_back(keyed(d.Index));
      continue;
    }
    if (!inside.empty()) inside += ", ";
    // When Of and OfLast are the same, one citation holds it, as in "12" in "10-14"; otherwise a
    // run of pages does, and the run is spelled out.
    inside += "\"" + keyed(d.Index) + "\" in \"" +
              (d.Of == d.OfLast ? keyed(d.Of) : run(d.Of, d.OfLast)) + "\"";
  }
  if (!twice.empty()) report(FindingKind::kPageTwice, "Given twice: " + QuotedList(twice));
  if (!inside.empty()) report(FindingKind::kInsideRange, "Inside a range of the entry: " + inside);
  if (!review_.NotRising.empty()) {
    std::vector<std::string> falling;
    for (const std::uint32_t i : review_.NotRising) falling.push_back(keyed(i));
    report(FindingKind::kFallingRange,
           Plural(falling.size(), "A range that does not rise: ", "Ranges that do not rise: ") +
               QuotedList(falling));
  }
}

}  // namespace vx
