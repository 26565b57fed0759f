// The alphabetical order of headings named in cross references: the sort key each would have as a
// subject without subheading, under the index's sort parameters and ignored words, in one
// alphabet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  // The key's hash (KeyHash), by which headings are matched without being kept.
  std::uint64_t HashOf(std::string_view heading) const;

  // How a reference's target is matched with the subjects: the hashes a target may be found
  // under (of the whole, and of its text before each of its commas, as "keepers, training"
  // names the subject keepers), and the hashes a subject may be named by (of the subject, and of
  // its printed text when it holds hidden text). Each is appended to `hashes`.
  void TargetHashes(std::string_view target, std::vector<std::uint64_t>& hashes) const;
  void SubjectHashes(std::string_view subject, std::vector<std::uint64_t>& hashes) const;
  // The same, leaving in `key` the key of the subject itself.
  void SubjectHashes(std::string_view subject, std::vector<std::uint64_t>& hashes,
                     std::string& key) const;

 private:
  SortParameters parameters_;
  SortKeyWords words_;
  FoldTable table_;
};

// The 64-bit hash of a key (FNV-1a with a final mix).
std::uint64_t KeyHash(std::string_view key);

}  // namespace vx
