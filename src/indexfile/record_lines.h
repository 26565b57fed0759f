// Line numbers of the records of an index file, for reports that point the user to a line.
#pragma once

#include <cstdint>

#include "files/byte_reader.h"

namespace vx {

// AtEndOfRecords, counting the line ends it passes (CR LF, a lone LF and a lone CR are one each)
// into `line`: called before each ReadIndexRecord, with `line` the number of the line last ended,
// it leaves line + 1 the number of the record's line. Returns true when no record is left.
bool AtEndOfRecordsCountingLines(ByteReader& in, std::uint64_t& line);

}  // namespace vx
