#include "locators/heading_order.h"

#include "indexfile/hidden_text.h"

namespace vx {

HeadingOrder::HeadingOrder() : HeadingOrder(FileHeader{}) {}

HeadingOrder::HeadingOrder(const FileHeader& header)
    : parameters_(header.SortParameters),
      words_(PrepareSortKeyWords(header.IgnoredWords)),
      table_(BuildFoldTable()) {
  parameters_.SortKind = 1;
  SetFoldTableBlank(table_, header.SortParameters);
}

std::string HeadingOrder::KeyOf(std::string_view heading) const {
  std::string key;
  KeyOf(heading, key);
  return key;
}

void HeadingOrder::KeyOf(std::string_view heading, std::string& key) const {
  MakeSortKeyInto(key, heading, "", parameters_, words_, table_);
}

std::uint64_t HeadingOrder::HashOf(std::string_view heading) const {
  thread_local std::string key;  // its room is reused from heading to heading
  KeyOf(heading, key);
  return KeyHash(key);
}

void HeadingOrder::TargetHashes(std::string_view target, std::vector<std::uint64_t>& hashes) const {
  hashes.push_back(HashOf(target));
  for (std::size_t comma = target.find(','); comma != std::string_view::npos;
       comma = target.find(',', comma + 1))
    hashes.push_back(HashOf(target.substr(0, comma)));
}

void HeadingOrder::SubjectHashes(std::string_view subject,
                                 std::vector<std::uint64_t>& hashes) const {
  thread_local std::string key;
  SubjectHashes(subject, hashes, key);
}

void HeadingOrder::SubjectHashes(std::string_view subject, std::vector<std::uint64_t>& hashes,
                                 std::string& key) const {
  KeyOf(subject, key);
  hashes.push_back(KeyHash(key));
  if (subject.find('{') != std::string_view::npos)
    hashes.push_back(HashOf(StripHiddenText(std::string(subject))));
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

}  // namespace vx
