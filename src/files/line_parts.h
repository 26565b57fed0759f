// A regular file's lines read in parts, each by a reader of its own (for readings done on
// several threads at once): the bytes from where a reader stands to the end of the file, cut at
// the starts of lines into parts of about the same size. Read one after the other, the parts
// give the very lines, and the very bytes, the one reader would have given: a part ends at the
// start of a line that holds a byte other than a line end, so that a Ctrl-Z before it is an
// ordinary byte, and only the last part can end at the file's end-of-file mark.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "files/byte_reader.h"

namespace vx {

// The readers of the parts, in order. `in` stands at the start of a line of a regular file (it is
// the first part); `open` opens the same file anew, from its start, for each other part. At most
// `parts` parts, each of at least `least` bytes; `in` alone when the file cannot be cut so (it is
// no regular file, or too small, or one long line).
std::vector<ByteReader> ReadInLineParts(ByteReader in, const std::function<ByteReader()>& open,
                                        unsigned parts, std::uint64_t least);

// Where the first line that starts after the reader's first byte starts, when it holds a byte
// other than a line end: after the first run of CR and LF bytes that begins there or after it.
// nullopt when the data ends first, or when no line end stands in the first `most` bytes. The
// reader is read up to there.
std::optional<unsigned long long> NextFullLineStart(ByteReader& in, unsigned long long most);

}  // namespace vx
