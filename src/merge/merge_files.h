// The merge of two index files from their headers to their last records, without a screen.
#pragma once

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "merge/merge_compat.h"
#include "merge/merge_records.h"

namespace vx {

// Reads and checks the header of an input file; a header that is not valid throws Failure 211
// (old layout) or 210 (corrupted), naming the file.
FileHeader ReadMergeHeader(ByteReader& in);

// Writes the merged file of two inputs that passed the compatibility test and stand at their
// first records: sets the blank's entry of `table` for their sort, writes the merged header (the
// values of file 2 with the ignored words of file 1, dated now) and merges the records.
MergeCounts WriteMergedFile(ByteReader& in1, ByteReader& in2, ByteSink& out,
                            const FileHeader& header1, const FileHeader& header2, FoldTable& table,
                            RunProgress& progress = NoRunProgress(),
                            MergeReading reading = MergeReading::kChosen);

struct MergeFilesResult {
  MergeCompatibility Compatibility;
  bool Merged = false;  // false when the files cannot be merged: nothing was written then
  MergeCounts Counts;
};

// Everything of a merge but its screens: both headers read and checked, the compatibility test,
// and, when it passes, the merged file written to `out`.
MergeFilesResult MergeIndexFiles(ByteReader& in1, ByteReader& in2, ByteSink& out, FoldTable& table,
                                 RunProgress& progress = NoRunProgress(),
                                 MergeReading reading = MergeReading::kChosen);

}  // namespace vx
