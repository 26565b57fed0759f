// The conversion of an old index file into the current layout, record by record.
#pragma once

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "indexfile/file_header.h"

namespace vx {

// Told of the running counts, so a screen can show them, and asked before each read and each
// write whether to go on (a screen polls for its exit key there).
class ConversionProgress {
 public:
  virtual ~ConversionProgress() = default;
  virtual void BeforeStep() {}
  virtual void RecordRead(long long count) = 0;
  virtual void RecordWritten(long long count) = 0;
};

struct ConversionCounts {
  long long read = 0;
  long long written = 0;
};

// Writes the new header (`header`, dated now) and then every old record of `in`, which stands at
// the first record, converted by ConvertOldRecord. Failures of reading and writing throw.
ConversionCounts WriteConvertedFile(ByteReader& in, const FileHeader& header, ByteSink& out,
                                    ConversionProgress& progress);

// The whole conversion of an old file read from its start: ReadOldHeader, the ignored words, then
// WriteConvertedFile.
ConversionCounts ConvertOldIndexFile(ByteReader& in, const IgnoredWords& words, ByteSink& out,
                                     ConversionProgress& progress);

}  // namespace vx
