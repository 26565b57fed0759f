// The page citations of one record looked over: how many there are, which are empty, which lie
// past the last page, and which are not page numbers or ranges where the others are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum class CitationForm {
  kNumber,  // digits: "23"
  kRange,   // digits "-" digits: "23-25", "130-3" (the end keyed short)
  kOther,   // anything else: "xii", "23n", "passim"
  kEmpty,
};

// A citation as printed (hidden text and markup pairs removed, blanks trimmed) by its form, with
// the first and the last page it covers: for a range whose end is keyed short the end takes the
// first page's leading digits ("130-3" ends at 133); for other forms both are the citation's value
// in page order (CitationValue), 0 when it begins with no number.
struct CitationShape {
  CitationForm Form = CitationForm::kEmpty;
  double First = 0;
  double Last = 0;
};
CitationShape ShapeOfCitation(std::string_view citation);

struct CitationReview {
  std::size_t Count = 0;              // citations that are not empty
  std::size_t Empty = 0;              // empty citations between, before or after commas
  std::vector<std::string> PastLast;  // citations that reach past the last page
  std::vector<std::string> NotPages;  // not numbers or ranges, where others are
};

// Looks over the page citations of a record (the Pages of SplitCitationParts, not "000"): split at
// commas with SplitFields. `last_page` 0 checks no page against the end of the book.
CitationReview ReviewPageCitations(std::string_view pages, double last_page);

}  // namespace vx
