/*
 * Reduces headings to 64-bit hashes and looks them up in a sorted vector, so two keys with equal
 * hashes count as one.
 */
#include "check/subject_keys.h"

#include <algorithm>

namespace vx {

HeadingKeys::HeadingKeys(const FileHeader& header) : order_(header) {}

std::uint64_t HeadingKeys::Of(std::string_view heading) const {
  // Even this const call overwrites key_, so threads must not share one HeadingKeys.
  order_.KeyOf(heading, key_);
  for (char& c : key_)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return KeyHash(key_);
}

std::uint64_t KeyHash(std::string_view key) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : key) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

void SubjectKeySet::Add(std::uint64_t hash) {
  // Hashes added as A, A, B, A are stored as A, B, A; Seal drops the second A.
  if (!hashes_.empty() && hashes_.back() == hash) return;
  hashes_.push_back(hash);
}

void SubjectKeySet::Seal() {
  std::sort(hashes_.begin(), hashes_.end());
  hashes_.erase(std::unique(hashes_.begin(), hashes_.end()), hashes_.end());
}

bool SubjectKeySet::Contains(std::uint64_t hash) const {
  return std::binary_search(hashes_.begin(), hashes_.end(), hash);
}

}  // namespace vx
