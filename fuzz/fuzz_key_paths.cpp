// Holds the one-pass sort key to the full rule sequence: byte 1 picks the sort parameters, the
// rest is subject, subheading and ignored words separated by byte 0; the key made by
// MakeSortKeyInto (one pass where the record allows it, with and without the cache of the
// subject before) must be the key that every step in order makes.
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
  const bool default_words = (bits & 16) != 0;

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
  if (default_words) vx::LoadDefaultIgnoredWords(words);
  for (std::size_t i = 2; i < parts.size() && words.size() < vx::kMaxIgnoredWords; ++i)
    words.push_back(vx::IgnoredWordCell(parts[i]));
  vx::SortIgnoredWords(words);
  const vx::SortKeyWords prepared = vx::PrepareSortKeyWords(words);

  vx::FoldTable table = vx::BuildFoldTable();
  vx::SetFoldTableBlank(table, p);
  std::string fast = "left over from another key";
  std::string general;
  vx::MakeSortKeyInto(fast, subject, subheading, p, prepared, table);
  vx::MakeSortKeyByEveryStep(general, subject, subheading, p, prepared, table);
  FUZZ_CHECK(fast == general);
  // With a cache: the same subject after another record, then a subheading of its own.
  vx::SortKeyCache cache;
  std::string cached;
  const std::string other = parts.size() > 2 ? parts[2] : std::string("x");
  vx::MakeSortKeyInto(cached, subject, other, p, prepared, table, &cache);
  vx::MakeSortKeyByEveryStep(general, subject, other, p, prepared, table);
  FUZZ_CHECK(cached == general);
  vx::MakeSortKeyInto(cached, subject, subheading, p, prepared, table, &cache);
  vx::MakeSortKeyByEveryStep(general, subject, subheading, p, prepared, table);
  FUZZ_CHECK(cached == general);
  return 0;
}
