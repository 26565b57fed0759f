// Holds the citation merging of page lists to the Shell sort with its three-stage comparison:
// for any combined text (the input as it is, and the input with its bytes mapped mostly onto
// digits, commas, blanks and hyphens so that page lists are common), MergeCitations must give
// the text and the flags that MergeCitationsByShellSort gives.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "merge/merge_citations.h"

namespace {

void Check(std::string_view text) {
  vx::CitationWork work;
  vx::CitationMerge fast;
  vx::CitationMerge general;
  vx::MergeCitations(text, work, fast);
  vx::MergeCitationsByShellSort(text, work, general);
  FUZZ_CHECK(fast.Citations == general.Citations);
  FUZZ_CHECK(fast.Duplicate == general.Duplicate);
  FUZZ_CHECK(fast.Overflow == general.Overflow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text);
  // The bytes onto the alphabet of page lists, with some others that matter to the order.
  static const char kPages[] =
      "0123456789012345678901234567890123456789,,,,,,,,      ---aAzZ.<{}#$";
  std::string pages = text;
  for (char& c : pages) c = kPages[static_cast<unsigned char>(c) % (sizeof kPages - 1)];
  Check(pages);
  return 0;
}
