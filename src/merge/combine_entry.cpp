/*
 * Joins two citation lists, has them put in page order and turns too many citations into an
 * exception. The by-value form runs the other with working room of its own.
 */
#include "merge/combine_entry.h"

#include <utility>

#include "files/failure.h"
#include "indexfile/index_record.h"
#include "merge/merge_citations.h"

namespace vx {

std::string CombineCitations(std::string first, std::string_view second) {
  std::string joined;
  CitationWork work;
  CitationMerge merged;
  CombineCitationsInto(first, second, joined, work, merged);
  return std::move(merged.Citations);
}

void CombineCitationsInto(std::string_view first, std::string_view second, std::string& joined,
                          CitationWork& work, CitationMerge& result) {
  joined.assign(first);
  joined.append(", ");
  AppendClearedProblemFlag(joined, second);
  MergeCitations(joined, work, result);
  // A duplicate does not throw: its joined text already carries the flag and is returned.
  if (result.Overflow) throw Failure(kErrorExcessCitations);
}

}  // namespace vx
