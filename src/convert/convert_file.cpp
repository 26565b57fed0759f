#include "convert/convert_file.h"

#include "convert/old_header.h"
#include "convert/old_record.h"
#include "indexfile/index_record.h"

namespace vx {

ConversionCounts WriteConvertedFile(ByteReader& in, const FileHeader& header, ByteSink& out,
                                    ConversionProgress& progress) {
  WriteFileHeader(out, header);
  ConversionCounts counts;
  IndexRecord record;
  while (!AtEndOfRecords(in)) {
    progress.BeforeStep();
    ReadIndexRecord(in, record);
    progress.RecordRead(++counts.read);
    ConvertOldRecord(record);
    progress.BeforeStep();
    WriteIndexRecord(out, record);
    progress.RecordWritten(++counts.written);
  }
  return counts;
}

ConversionCounts ConvertOldIndexFile(ByteReader& in, const IgnoredWords& words, ByteSink& out,
                                     ConversionProgress& progress) {
  FileHeader header = ReadOldHeader(in);
  header.IgnoredWords = words;
  return WriteConvertedFile(in, header, out, progress);
}

}  // namespace vx
