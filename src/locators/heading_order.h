// The alphabetical order of headings named in cross references: the sort key each would have as a
// subject without subheading, under the index's sort parameters and ignored words, in one
// alphabet.
#pragma once

#include <string>
#include <string_view>

#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"

namespace vx {

class HeadingOrder {
 public:
  // Under the parameters and ignored words of a header as it stands before any is read
  // (letter by letter, no ignored words).
  HeadingOrder();
  // Under the header's sort parameters (names and subjects in one alphabet) and ignored words.
  explicit HeadingOrder(const FileHeader& header);
  // The key of a heading; keys compare with CompareSortKeys.
  std::string KeyOf(std::string_view heading) const;
  void KeyOf(std::string_view heading, std::string& key) const;

 private:
  SortParameters parameters_;
  SortKeyWords words_;
  FoldTable table_;
};

}  // namespace vx
