/*
 * Counts the citations of one record in a single pass, notes those that reach past the last page,
 * and decides at the end which are odd.
 */
#include "check/citation_review.h"

#include <algorithm>

#include "indexfile/text_ops.h"
#include "merge/merge_citations.h"

namespace vx {

CitationReview ReviewPageCitations(const std::vector<Locator>& locators, double last_page) {
  CitationReview review;
  std::size_t pages = 0;
  // Held back because an odd citation counts only beside a page citation, which may come later in
  // the record.
  std::vector<std::string_view> others;
  for (const Locator& loc : locators) {
    if (loc.Kind == LocatorKind::kEmpty) {
      ++review.Empty;
      continue;
    }
    ++review.Count;
    const std::string_view citation = TrimBlanksView(loc.Keyed);
    double reaches = 0;
    if (loc.Kind == LocatorKind::kOther) {
      others.push_back(citation);
      reaches = CitationValue(loc.Keyed);
    } else {
      ++pages;
      // A roman page leaves `reaches` at 0. The larger end is taken, so 15-12 reaches 15.
      if (loc.Numbering == PageNumbering::kArabic) reaches = std::max(loc.First, loc.Last);
    }
    if (last_page > 0 && reaches > last_page) review.PastLast.emplace_back(citation);
  }
  if (pages > 0)
    for (const std::string_view other : others) review.NotPages.emplace_back(other);
  return review;
}

}  // namespace vx
