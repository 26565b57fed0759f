// Fuzzes the sort keys: byte 1 picks the sort parameters, the rest is subject, subheading and
// ignored words separated by byte 0. Keys are made under the parameters, and what must hold of
// every key is checked.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "indexfile/sort_key.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned bits = data[0];
  vx::SortParameters p;
  p.SortKind = (bits & 1) ? 2 : 1;
  p.LetterByLetter = (bits & 2) ? 0 : 1;
  p.MacFloat = (bits & 4) ? 2 : 1;
  p.GreekBeta = (bits & 8) ? 0 : 1;

  std::vector<std::string> parts;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (;;) {
    const std::size_t at = rest.find('\0');
    parts.emplace_back(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  const std::string subject = parts[0];
  const std::string subheading = parts.size() > 1 ? parts[1] : std::string();
  vx::IgnoredWords words;
  for (std::size_t i = 2; i < parts.size() && words.size() < vx::kMaxIgnoredWords; ++i)
    words.push_back(vx::IgnoredWordCell(parts[i]));
  vx::SortIgnoredWords(words);

  vx::FoldTable table = vx::BuildFoldTable();
  vx::SetFoldTableBlank(table, p);
  const std::string key = vx::MakeSortKey(subject, subheading, p, words, table);
  FUZZ_CHECK(key == vx::MakeSortKey(subject, subheading, p, words, table));
  // Only a record whose sort text is empty has an empty key (the raw key is the fallback).
  if (key.empty()) FUZZ_CHECK(subheading.empty() && vx::TakeSortPortion(subject).Text == "  ");
  FUZZ_CHECK(vx::CompareSortKeys(key, key) == 0);

  const std::string other = vx::MakeSortKey(subheading, subject, p, words, table);
  const int ab = vx::CompareSortKeys(key, other);
  const int ba = vx::CompareSortKeys(other, key);
  FUZZ_CHECK((ab < 0) == (ba > 0) && (ab == 0) == (ba == 0));

  std::string k = subject;
  vx::RemoveAttributeCodes(k);
  FUZZ_CHECK(k.size() <= subject.size());
  return 0;
}
