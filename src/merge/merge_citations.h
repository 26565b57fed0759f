// Combining the page citations of one entry found in both files of a merge into one list in
// page order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The working room of MergeCitations, kept by a caller that merges many records so that a merge
// allocates nothing once the room has grown: the citations of the usual record fit the fixed
// slots.
struct CitationWork {
  struct Slot {
    const char* text = nullptr;  // into the combined text, or into `room` when rotated
    std::uint32_t length = 0;
    bool rotated = false;
    bool folded_known = false;
    double value = 0;
    double folded_value = 0;
    const char* folded = nullptr;  // into `room`
    std::uint32_t folded_length = 0;
  };
  static constexpr std::size_t kFixedSlots = 64;
  std::array<Slot, kFixedSlots> fixed;
  // A page citation of the usual kind: a whole number first (see MergeCitations).
  struct Page {
    const char* text = nullptr;  // into the combined text
    std::uint32_t length = 0;
    std::uint64_t number = 0;
  };
  std::array<Page, kFixedSlots> pages;
  std::array<Page, kFixedSlots> merged;  // the pages in order, when two lists are merged
  std::vector<Slot> more;                // for a list longer than the fixed slots
  std::vector<std::uint16_t> order;
  std::string room;  // rotated and folded texts
};
// The same into `result`, using `work`. When every citation begins with a whole number other
// than 0 (at most 14 digits, not followed by a decimal point, and without markup right after its
// first digit) and none holds a "{", the comparison orders the citations by that number and then
// by their text in capitals (a hyphen as byte 31): a consistent order, in which the Shell sort
// ends in the one sorted order and meets a duplicate exactly when two citations are equal in it.
// Such lists are put in that order by a plain insertion sort; any other list goes through the
// Shell sort (MergeCitationsByShellSort).
void MergeCitations(std::string_view combined, CitationWork& work, CitationMerge& result);
// Every list through the Shell sort and its three-stage comparison (what the plain sort is held
// to).
void MergeCitationsByShellSort(std::string_view combined, CitationWork& work,
                               CitationMerge& result);

}  // namespace vx
