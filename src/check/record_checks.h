// The checks of one record on its own: the problem flag, its page citations, and a plain See that
// follows page citations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "check/check_finding.h"
#include "check/check_options.h"
#include "indexfile/index_record.h"
#include "locators/citation_parts.h"

namespace vx {

// What the checks of the subject need to know of a record. The views point into the record.
struct RecordFacts {
  CitationParts Parts;
  std::size_t PageCount = 0;  // citations that are not empty ("000" counts none)
};

// Appends the record's findings to `out`:
//  - a problem case: the citations begin with "### ";
//  - no citations at all (no pages, no "000", no reference), or an empty citation in the list;
//  - citations past the last page; citations that are not page numbers or ranges, where the
//    others are;
//  - a plain See after page citations in the same field.
RecordFacts CheckRecord(std::uint64_t line, const IndexRecord& record, const CheckOptions& options,
                        std::vector<Finding>& out);

// The texts in double quotes, separated by ", ".
std::string QuotedList(const std::vector<std::string>& texts);

}  // namespace vx
