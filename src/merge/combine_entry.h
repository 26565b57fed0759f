// One entry found in two records (of the two files of a merge, or twice in the input of a sort)
// becomes one record with the citations of both.
#pragma once

#include <string>
#include <string_view>

#include "merge/merge_citations.h"

namespace vx {

// Error number of a combined record with more citations than can be combined.
inline constexpr int kErrorExcessCitations = 219;

// The citations of the one record: the first record's citations, ", " and the second's without
// their problem flag (ClearProblemFlag), put in page order by MergeCitations, or kept joined and
// flagged "### " when a citation stands in both lists. The record keeps the first record's
// subject and subheading. Too many citations to combine throw Failure(kErrorExcessCitations).
std::string CombineCitations(std::string first, std::string_view second);

// The same into `result.Citations`, with the working room of a caller that combines many records
// (`joined` and `work` are reused, so that combining allocates nothing once they have grown).
void CombineCitationsInto(std::string_view first, std::string_view second, std::string& joined,
                          CitationWork& work, CitationMerge& result);

}  // namespace vx
