// The conversion of an old index file into the current layout, record by record.
#pragma once

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/run_progress.h"
#include "indexfile/file_header.h"

namespace vx {

// Writes the new header (`header`, dated now) and then every old record of `in`, which stands at
// the first record, converted by ConvertOldRecord; gives the records read (Read1) and written.
// `progress` is polled before each read and each write and told each count once the record is
// read or written. Failures of reading and writing throw.
RunCounts WriteConvertedFile(ByteReader& in, const FileHeader& header, ByteSink& out,
                             RunProgress& progress = NoRunProgress());

// The whole conversion of an old file read from its start: ReadOldHeader, the ignored words, then
// WriteConvertedFile.
RunCounts ConvertOldIndexFile(ByteReader& in, const IgnoredWords& words, ByteSink& out,
                              RunProgress& progress = NoRunProgress());

}  // namespace vx
