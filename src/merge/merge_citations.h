// Combining the page citations of one entry found in both files of a merge into one list in
// page order.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// The most citations one combined record may hold.
constexpr int kMaxCitations = 1000;

struct CitationMerge {
  std::string Citations;   // the new citations text
  bool Duplicate = false;  // a citation stands in both lists: the join is kept unsorted, flagged
  bool Overflow = false;   // too many citations to combine: the caller refuses the record (219)
};

// Sorts the citations of `combined` (the first record's citations, ", " and the second record's
// citations without their problem flag) into page order and joins them with ", ". A leading
// problem flag of the text is dropped first and comes back only when the result is flagged: with
// a citation found twice the text stays as joined, and on overflow it is given back as well, each
// time with "### " before it.
CitationMerge MergeCitations(std::string_view combined);

// The page a citation stands for in page order: the number it begins with once a sort text after
// its "{" is put first, or, when that is 0, the number it begins with once its leading opening
// markup pairs are taken off (so "b<23>b" stands for 23). 0 when it begins with no number.
double CitationValue(std::string_view citation);

}  // namespace vx
