// The subjects of an index kept compactly for the cross-reference check: one 64-bit hash of the
// sort key of each subject, not the subjects themselves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "indexfile/file_header.h"
#include "locators/heading_order.h"

namespace vx {

// The key by which a heading named in a reference is compared with the subjects: its key in the
// order of headings (HeadingOrder: the sort key of the text as a subject without subheading, under
// the file's sort parameters and ignored words but in one alphabet, so that a name and a subject
// differ only by what the key itself tells apart), with the capitals that letters with accents
// keep there made small (a capital E with an accent names a subject with the small one, as E
// names e), hashed to 64 bits.
class HeadingKeys {
 public:
  explicit HeadingKeys(const FileHeader& header);
  std::uint64_t Of(std::string_view heading) const;
  // The order of headings the keys are made in.
  const HeadingOrder& Order() const { return order_; }

 private:
  HeadingOrder order_;
  mutable std::string key_;
};

// The 64-bit hash of a key (FNV-1a with a final mix).
std::uint64_t KeyHash(std::string_view key);

// The hashes of the subjects, gathered while the file is read and looked up at its end.
class SubjectKeySet {
 public:
  // Adds a hash; one equal to the hash added last is not stored again.
  void Add(std::uint64_t hash);
  // Sorts the hashes for Contains; call once, after the last Add.
  void Seal();
  bool Contains(std::uint64_t hash) const;
  std::size_t Size() const { return hashes_.size(); }

 private:
  std::vector<std::uint64_t> hashes_;
};

}  // namespace vx
