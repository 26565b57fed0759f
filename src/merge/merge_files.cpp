// The merge of two index files: headers, compatibility, merged header and records.
#include "merge/merge_files.h"

#include "merge/merged_header.h"

namespace vx {

// The status of the read becomes a throw here, so a header that is returned has passed the checks.
FileHeader ReadMergeHeader(ByteReader& in) {
  FileHeader header;
  RaiseHeaderError(ReadFileHeader(in, header), in.Path());
  return header;
}

MergeCounts WriteMergedFile(ByteReader& in1, ByteReader& in2, ByteSink& out,
                            const FileHeader& header1, const FileHeader& header2, FoldTable& table,
                            RunProgress& progress, MergeReading reading) {
  // Has to come before the records are merged, since their keys are made with `table`. The change
  // stays in the caller's table afterwards.
  SetFoldTableBlank(table, header1.SortParameters);
  FileHeader merged = header2;
  merged.IgnoredWords = header1.IgnoredWords;
  WriteFileHeader(out, MergedHeaderLines(merged));
  // `rules` only refers to `merged`, `words` and `table`, so the two locals must live until
  // MergeIndexRecords returns.
  const SortKeyWords words = PrepareSortKeyWords(merged.IgnoredWords);
  const MergeKeyRules rules{merged.SortParameters, words, table};
  return MergeIndexRecords(in1, in2, out, rules, progress, reading);
}

MergeFilesResult MergeIndexFiles(ByteReader& in1, ByteReader& in2, ByteSink& out, FoldTable& table,
                                 RunProgress& progress, MergeReading reading) {
  MergeFilesResult result;
  const FileHeader header1 = ReadMergeHeader(in1);
  const FileHeader header2 = ReadMergeHeader(in2);
  result.Compatibility = CheckMergeCompatibility(header1, header2);
  // The test needs both headers, so by now both readers have moved past them; leaving here has
  // written nothing to `out` and keeps Merged false.
  if (!result.Compatibility.Mergeable()) return result;
  result.Counts = WriteMergedFile(in1, in2, out, header1, header2, table, progress, reading);
  result.Merged = true;
  return result;
}

}  // namespace vx
