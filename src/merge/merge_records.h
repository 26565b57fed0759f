// The streaming merge of the records of two sorted index files: a few batches of records of each
// file and their keys in memory at a time, whatever the sizes of the files.
#pragma once

#include <cstdint>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/run_progress.h"
#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "merge/combine_entry.h"

namespace vx {

// The records read from the first and from the second file, the records written to the merged
// file, and of these the problem cases.
struct MergeCounts : RunCounts {
  std::uint64_t Problems = 0;  // records written with the problem flag "### "
  // Records that went into another record: read minus written.
  std::uint64_t Combined() const { return Read1 + Read2 - Written; }
};

// How the keys are made: the sort parameters and ignored words of the two files (prepared once
// for all keys), and the fold table whose blank entry is already set for them.
struct MergeKeyRules {
  const SortParameters& Parameters;
  const SortKeyWords& Words;
  const FoldTable& Table;
};

// How the merge reads its files.
enum class MergeReading {
  kChosen,   // ahead when both files can be read without waiting on another program, hold
             // half a megabyte or more together, and the machine has more than one core; else
             // in step
  kAhead,    // each file read and keyed ahead on a thread of its own
  kInStep,   // each record read by the merge when it needs it
  kBatches,  // read in batches as ahead, but on the merge's thread (what a feed without its
             // thread does)
};

// Merges the records of `in1` and `in2`, each standing at its first record, into `out`: the record
// of smaller key first, of equal keys the one of smaller Subject + "\" + Subheading; the same entry
// in both files becomes one record with the citations of both. When one file runs out, the rest of
// the other is copied as it stands. Every record read is written or combined.
// Failures: 62 for a file that has no record while the other still has one; 219 for a combined
// record with too many citations (the output then ends where it was); read and write failures.
// `progress` is told each count as it goes up, before the record is read or written, and the
// bytes read from both files.
// However the files are read, the merge does the same (`reading` only makes it faster or not).
MergeCounts MergeIndexRecords(ByteReader& in1, ByteReader& in2, ByteSink& out,
                              const MergeKeyRules& rules, RunProgress& progress = NoRunProgress(),
                              MergeReading reading = MergeReading::kChosen);

}  // namespace vx
