// The six-line header of an old index file: its check and the values the new header takes.
#pragma once

#include "files/byte_reader.h"
#include "indexfile/file_header.h"

namespace vx {

// Error raised when a file is not an old index file.
inline constexpr int kErrorNotOldFile = 200;
// Old header lines longer than this are not old header lines (raised as kErrorNotOldFile).
inline constexpr std::size_t kMaxOldHeaderLine = 32767;

// Reads the six header lines of an old index file and checks them: line 6, trimmed and in
// capitals, must be "*** USER'S DATA FOLLOWS BELOW ***", and line 2, trimmed and in capitals, must
// not be "SCRIVO VERSION:" (the first line of a current file's version block). Either failure
// throws Failure(kErrorNotOldFile); fewer than six lines throw Failure(kErrorPastEnd).
// Gives the values of the new header: LastSubject, LastSubheading and LastCitations from line 3,
// SortKind and LetterByLetter from the old sort code (the third value of line 5), FileStatus
// unsorted, Mac/Mc float and Greek beta; no ignored words. The reader is left at the first record.
FileHeader ReadOldHeader(ByteReader& in);

}  // namespace vx
