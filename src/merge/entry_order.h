// The order of the records of a sorted file, which the merge follows and the sort makes: by sort
// key and, where keys are equal, by the raw text Subject + backslash + Subheading. Two records
// that compare equal are one entry, which the merge and the sort combine into one record.
#pragma once

#include <string_view>

namespace vx {

// What the order looks at in a record: its key (MakeSortKey) and its two raw texts.
struct EntryOrderView {
  std::string_view Key;
  std::string_view Subject;
  std::string_view Subheading;
};

// Subject + "\" + Subheading of a against that of b, byte by byte (a text that begins the other
// sorts first), without joining them. Negative, zero or positive.
int CompareRawText(std::string_view subject_a, std::string_view subheading_a,
                   std::string_view subject_b, std::string_view subheading_b);

// By key (CompareSortKeys), then by raw text. Zero: the same entry.
int CompareEntries(const EntryOrderView& a, const EntryOrderView& b);

}  // namespace vx
