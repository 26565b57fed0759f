#include "convert/convert_file.h"

#include "convert/old_header.h"
#include "convert/old_record.h"
#include "indexfile/index_record.h"

namespace vx {

ConversionCounts WriteConvertedFile(ByteReader& in, const FileHeader& header, ByteSink& out,
                                    ConversionProgress& progress) {
  WriteFileHeader(out, header);
  ConversionCounts counts;
  RecordView record;
  IndexRecord spill;
  IndexRecord scratch;
  std::string line;
  while (!AtEndOfRecords(in)) {
    progress.BeforeStep();
    ReadRecordView(in, record, spill);
    progress.RecordRead(++counts.read);
    progress.BeforeStep();
    WriteConvertedRecord(out, record, line, scratch);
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
