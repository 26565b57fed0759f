// The checks of one record on its own: the problem flag, its page citations (empty ones, pages
// past the end, what is not a page, runs that could be ranges, citations given twice or inside a
// range, ranges that do not rise), a plain See that follows page citations, and the order of the
// targets of a See also.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_finding.h"
#include "check/check_options.h"
#include "indexfile/index_record.h"
#include "locators/citation_list.h"
#include "locators/heading_order.h"
#include "locators/locator_review.h"
#include "locators/target_order.h"

namespace vx {

// What the checks of the subject need to know of a record; valid until the next record is checked.
struct RecordFacts {
  const CitationList* Citations =
      nullptr;                // the field read, the See words as the layout reads them
  std::size_t PageCount = 0;  // citations that are not empty ("000" counts none)
  const CrossReference* See() const { return Citations->See(); }
  const CrossReference* SeeAlso() const { return Citations->SeeAlso(); }
  // The targets of the plain See as keyed, without the blanks at their ends.
  std::string_view SeeTargets() const;
};

// Checks records one at a time; its room is reused from record to record.
class RecordChecks {
 public:
  // `order`: the alphabetical order of the targets of a See also.
  RecordChecks(const CheckOptions& options, const HeadingOrder& order)
      : options_(options), order_(order) {}

  // Appends the record's findings to `out`:
  //  - a problem case: the citations begin with "### ";
  //  - no citations at all (no pages, no "000", no reference), or an empty citation in the list;
  //  - citations past the last page; citations that are not page citations, where others are;
  //  - consecutive pages that could be a range, a citation given twice (not in a problem case:
  //    the flag is the finding), one inside a range of the entry, a range that does not rise;
  //  - a plain See after page citations in the same field;
  //  - the targets of a See also out of alphabetical order.
  RecordFacts Check(std::uint64_t line, const IndexRecord& record, std::vector<Finding>& out);

  // The last record's citations and the review of its page citations (for the repaired copy).
  const CitationList& Citations() const { return list_; }
  const LocatorReview& Review() const { return review_; }

 private:
  void CheckLocators(std::uint64_t line, const IndexRecord& record, std::vector<Finding>& out);

  const CheckOptions& options_;
  const HeadingOrder& order_;
  CitationList list_;
  LocatorReview review_;
  TargetOrder targets_;
};

// The texts in double quotes, separated by ", ".
std::string QuotedList(const std::vector<std::string>& texts);

}  // namespace vx
