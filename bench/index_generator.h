// Generated index files for benchmarks: a valid header marked sorted, then records in the order
// of their sort keys (and of their raw texts where keys are equal), with no two records of the
// same subject and subheading.
#pragma once

#include <cstdint>
#include <string>

#include "indexfile/file_header.h"
#include "indexfile/index_record.h"

namespace vx::bench {

struct GeneratorOptions {
  std::uint64_t records = 1000000;  // records written
  std::uint64_t seed = 1;
  // Of the entries numbered 0, 1, 2 ... only those whose number % every == offset are used, so
  // that files made with different offsets (or different `every`) hold different entries and can
  // be merged.
  std::uint64_t every = 1;
  std::uint64_t offset = 0;
  SortParameters parameters{1, 1, 1, 1};
  // The old (pre-8.00) layout, for the conversion: a six-line header, and the subheading kept in
  // the subject after a backslash (or, for every fourth entry, in the second field after one).
  bool old_layout = false;
  // When not 0, the page citations of each entry are drawn from this seed instead of the
  // entry's own: two files with different `pages` give the entries they share different
  // citations (as two volumes or two indexers would), where the same seed repeats them.
  std::uint64_t pages = 0;
  // One entry in eight or so gets a fault a copy editor marks in its citations (consecutive
  // pages, a page given twice or inside a range, a shortened range, See also targets out of
  // order), for the repairs of vellumax check --fix; otherwise the citations have none.
  bool faults = false;
};

// Entry number `n` of the generated index for `seed` (the same for the same seed and number),
// its citations drawn from `pages` when that is not 0, with a fault planted now and then when
// `faults`.
IndexRecord GeneratedEntry(std::uint64_t seed, std::uint64_t n, std::uint64_t pages = 0,
                           bool faults = false);

// Writes the whole file to `path`; returns the number of records written (entries that repeat
// the subject and subheading of another are left out, and more are taken in their place).
std::uint64_t WriteSortedIndex(const std::string& path, const GeneratorOptions& options);

}  // namespace vx::bench
