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
  std::vector<Slot> more;  // for a list longer than the fixed slots
  std::vector<std::uint16_t> order;
  std::string room;  // rotated and folded texts
};
// The same into `result`, using `work`.
void MergeCitations(std::string_view combined, CitationWork& work, CitationMerge& result);

}  // namespace vx
