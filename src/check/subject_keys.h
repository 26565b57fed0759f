// The subjects of an index kept compactly for the cross-reference check: one 64-bit hash of the
// key of each subject in the order of headings (HeadingOrder), not the subjects themselves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vx {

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
