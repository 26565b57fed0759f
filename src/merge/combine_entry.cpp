#include "merge/combine_entry.h"

#include <utility>

#include "files/failure.h"
#include "indexfile/index_record.h"
#include "merge/merge_citations.h"

namespace vx {

std::string CombineCitations(std::string first, std::string_view second) {
  first += ", ";
  first += ClearProblemFlag(second);
  CitationMerge merged = MergeCitations(first);
  if (merged.Overflow) throw Failure(kErrorExcessCitations);
  return std::move(merged.Citations);
}

}  // namespace vx
