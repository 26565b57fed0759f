#include "check/citation_review.h"

#include "indexfile/text_ops.h"
#include "locators/citation_list.h"
#include "merge/merge_citations.h"

namespace vx {
namespace {

CitationShape ShapeOf(const Locator& loc) {
  CitationShape shape;
  const bool arabic = loc.Numbering == PageNumbering::kArabic;
  switch (loc.Kind) {
    case LocatorKind::kEmpty:
      return shape;
    case LocatorKind::kPage:
      if (!arabic) break;
      shape.Form = CitationForm::kNumber;
      shape.First = shape.Last = loc.First;
      return shape;
    case LocatorKind::kRange:
      if (!arabic) break;
      shape.Form = CitationForm::kRange;
      shape.First = loc.First;
      shape.Last = loc.Last < loc.First ? loc.First : loc.Last;
      return shape;
    case LocatorKind::kNote:
    case LocatorKind::kOther:
      break;
  }
  shape.Form = CitationForm::kOther;
  shape.First = shape.Last = CitationValue(loc.Keyed);
  return shape;
}

}  // namespace

CitationShape ShapeOfCitation(std::string_view citation) {
  return ShapeOf(ReadLocator(citation));
}

CitationReview ReviewPageCitations(std::string_view pages, double last_page) {
  thread_local std::vector<Locator> locators;  // reused from record to record
  thread_local std::string room;
  ReadLocators(pages, locators, room);
  CitationReview review;
  std::size_t pages_or_ranges = 0;
  std::vector<std::string_view> others;
  for (const Locator& loc : locators) {
    const CitationShape shape = ShapeOf(loc);
    if (shape.Form == CitationForm::kEmpty) {
      ++review.Empty;
      continue;
    }
    ++review.Count;
    const std::string_view citation = TrimBlanksView(loc.Keyed);
    if (shape.Form == CitationForm::kOther)
      others.push_back(citation);
    else
      ++pages_or_ranges;
    if (last_page > 0 && shape.Last > last_page) review.PastLast.emplace_back(citation);
  }
  if (pages_or_ranges > 0)
    for (const std::string_view other : others) review.NotPages.emplace_back(other);
  return review;
}

}  // namespace vx
