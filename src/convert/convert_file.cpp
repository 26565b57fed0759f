/*
 * Copies the records of an old file to the new layout in one pass, holding one record at a time.
 * ReadOldHeader must come first, because it leaves the reader at the first record.
 */
#include "convert/convert_file.h"

#include "convert/old_header.h"
#include "convert/old_record.h"
#include "indexfile/index_record.h"

namespace vx {

RunCounts WriteConvertedFile(ByteReader& in, const FileHeader& header, ByteSink& out,
                             RunProgress& progress) {
  WriteFileHeader(out, header);
  RunCounts counts;
  RecordView record;
  IndexRecord spill;
  IndexRecord scratch;
  std::string line;
  while (!AtEndOfRecords(in)) {
    progress.Poll();
    ReadRecordView(in, record, spill);
    // Counted before the write, so if writing throws, the last progress shows one more record read
    // than written.
    ++counts.Read1;
    counts.BytesRead = in.Offset();
    progress.Counted(counts);
    progress.Poll();
    WriteConvertedRecord(out, record, line, scratch);
    ++counts.Written;
    progress.Counted(counts);
  }
  return counts;
}

RunCounts ConvertOldIndexFile(ByteReader& in, const IgnoredWords& words, ByteSink& out,
                              RunProgress& progress) {
  FileHeader header = ReadOldHeader(in);
  header.IgnoredWords = words;
  return WriteConvertedFile(in, header, out, progress);
}

}  // namespace vx
