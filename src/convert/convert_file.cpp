#include "convert/convert_file.h"

#include "convert/old_header.h"
#include "convert/old_record.h"
#include "indexfile/index_record.h"

namespace vx {

RunCounts WriteConvertedFile(ByteReader& in, const FileHeader& header, ByteSink& out,
                             RunProgress& progress) {
  WriteFileHeader(out, header);
  RunCounts counts;
  IndexRecord record;
  while (!AtEndOfRecords(in)) {
    progress.Poll();
    ReadIndexRecord(in, record);
    ++counts.Read1;
    counts.BytesRead = in.Offset();
    progress.Counted(counts);
    ConvertOldRecord(record);
    progress.Poll();
    WriteIndexRecord(out, record);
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
