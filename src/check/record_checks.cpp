#include "check/record_checks.h"

#include <cstdio>

#include "check/citation_review.h"
#include "locators/citation_list.h"

namespace vx {

std::string QuotedList(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) {
    if (!out.empty()) out += ", ";
    out += "\"" + t + "\"";
  }
  return out;
}

RecordFacts CheckRecord(std::uint64_t line, const IndexRecord& record, const CheckOptions& options,
                        std::vector<Finding>& out) {
  RecordFacts facts;
  facts.Parts = SplitCitationParts(record.Citations);
  const CitationParts& parts = facts.Parts;
  auto report = [&](FindingKind kind, std::string text) {
    out.push_back(RecordFinding(line, kind, std::move(text), record));
  };

  if (IsProblemCase(record.Citations))
    report(FindingKind::kProblemCase, "Problem case left to settle: \"" + record.Citations + "\"");

  if (parts.Pages.empty()) {
    if (!parts.HasSee && !parts.HasSeeAlso)
      report(FindingKind::kEmptyCitation,
             "No citations (\"000\" marks an entry without page citations)");
  } else if (!IsNoCitationsMark(parts.Pages)) {
    const CitationReview review = ReviewPageCitations(parts.Pages, options.LastPage);
    facts.PageCount = review.Count;
    if (review.Empty > 0)
      report(FindingKind::kEmptyCitation,
             std::string(review.Empty == 1 ? "Empty citation" : "Empty citations") + " in \"" +
                 std::string(parts.Pages) + "\"");
    if (!review.PastLast.empty()) {
      char last[32];
      std::snprintf(last, sizeof last, "%.0f", options.LastPage);
      report(FindingKind::kPastLastPage,
             "Past the last page, " + std::string(last) + ": " + QuotedList(review.PastLast));
    }
    if (!review.NotPages.empty())
      report(FindingKind::kOddCitation,
             std::string(review.NotPages.size() == 1 ? "Not a page number or range"
                                                     : "Not page numbers or ranges") +
                 ", where the others are: " + QuotedList(review.NotPages));
  }

  if (parts.HasSee && facts.PageCount > 0)
    report(FindingKind::kSeeWithPages,
           "See \"" + std::string(parts.SeeTargets) + "\" on an entry that has page citations");
  return facts;
}

}  // namespace vx
