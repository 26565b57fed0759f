#include "check/citation_review.h"

#include <charconv>

#include "indexfile/hidden_text.h"
#include "indexfile/sort_key.h"
#include "indexfile/text_ops.h"
#include "merge/merge_citations.h"

namespace vx {
namespace {

bool AllDigits(std::string_view t) {
  if (t.empty()) return false;
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

double Number(std::string_view digits) {
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The citation as printed: hidden text and markup pairs out, blanks trimmed.
std::string PrintedCitation(std::string_view citation) {
  if (citation.find_first_of("{<") == std::string_view::npos) return TrimBlanks(citation);
  std::string t = " " + StripHiddenText(std::string(citation));
  RemoveAttributeCodes(t);
  return TrimBlanks(t);
}

}  // namespace

CitationShape ShapeOfCitation(std::string_view citation) {
  CitationShape shape;
  const std::string printed = PrintedCitation(citation);
  if (printed.empty()) return shape;
  if (AllDigits(printed)) {
    shape.Form = CitationForm::kNumber;
    shape.First = shape.Last = Number(printed);
    return shape;
  }
  const std::size_t dash = printed.find('-');
  if (dash != std::string::npos) {
    const std::string first = TrimBlanks(std::string_view(printed).substr(0, dash));
    std::string last = TrimBlanks(std::string_view(printed).substr(dash + 1));
    if (AllDigits(first) && AllDigits(last)) {
      if (last.size() < first.size() && Number(last) < Number(first))
        last = first.substr(0, first.size() - last.size()) + last;
      shape.Form = CitationForm::kRange;
      shape.First = Number(first);
      shape.Last = Number(last);
      if (shape.Last < shape.First) shape.Last = shape.First;
      return shape;
    }
  }
  shape.Form = CitationForm::kOther;
  shape.First = shape.Last = CitationValue(citation);
  return shape;
}

CitationReview ReviewPageCitations(std::string_view pages, double last_page) {
  CitationReview review;
  const Fields fields = SplitFields(pages, ",", pages.size() + 1);
  std::size_t pages_or_ranges = 0;
  std::vector<const std::string*> others;
  for (const std::string& citation : fields.values) {
    const CitationShape shape = ShapeOfCitation(citation);
    if (shape.Form == CitationForm::kEmpty) {
      ++review.Empty;
      continue;
    }
    ++review.Count;
    if (shape.Form == CitationForm::kOther)
      others.push_back(&citation);
    else
      ++pages_or_ranges;
    if (last_page > 0 && shape.Last > last_page) review.PastLast.push_back(citation);
  }
  if (pages_or_ranges > 0)
    for (const std::string* other : others) review.NotPages.push_back(*other);
  return review;
}

}  // namespace vx
