// The sort of an index file of any size in bounded memory: the records are read and keyed in
// runs that fit the memory given, each run sorted and, when more follow, written to a work file;
// the runs are then merged, and the records of one entry combined, into a sorted index file with
// a fresh header. The order and the combining are the merge's (merge/entry_order.h,
// merge/combine_entry.h), so that the sorted file can be merged with any other of its kind.
#pragma once

#include <cstddef>
#include <string>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/run_progress.h"
#include "sort/entry_blocks.h"
#include "sort/entry_combining.h"
#include "sort/sort_header.h"

namespace vx {

struct SortOptions {
  InputFormat Format = InputFormat::kIndexFile;
  TextEncoding Encoding = TextEncoding::kUtf8;  // of plain text (an .idx file is UTF-8)
  SortOverrides Overrides;
  // The bytes the sort may hold: the run being built (its records, their keys and a slot for
  // each), the blocks of input in hand and the buffers of the runs merged (memory_plan.h). A run
  // holds one record at least, however large.
  std::size_t MemoryLimit = std::size_t{64} << 20;
  // Where the runs go when they do not all fit in memory (work files without a name).
  std::string WorkDirectory = "/tmp";
  // Threads wanted to read records and make their keys, and to sort the runs, beside the
  // caller's (0: none); fewer when their blocks would not fit in the memory limit.
  unsigned Workers = 0;
};

// Sorts `in` (standing at its start) into `out`. An index file's header is read and checked
// first (210 corrupted, 211 old layout, naming the file); its status does not matter. Nothing is
// written to `out` before the whole input has been read, so that a refused input leaves it
// untouched. The records of an .idx file are each one piece of their entry's citations, which
// the sorted file holds made into one list (page_pieces.h); what the reading and the making of
// the lists noted is in the counts' Notes.
// Failures: LineFailure for a line of the input that cannot be taken; 219 for an
// entry with too many citations to combine; the failures of the files, the work files' naming
// their directory. `progress` is told each record read (Read1, with the bytes read) and each
// record written (Written).
SortCounts SortIndexFile(ByteReader& in, ByteSink& out, const SortOptions& options,
                         RunProgress& progress = NoRunProgress());

}  // namespace vx
