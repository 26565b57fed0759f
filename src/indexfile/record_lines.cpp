/*
 * Consumes blanks and line ends one byte at a time, counting a CR LF pair at its LF.
 */
#include "indexfile/record_lines.h"

namespace vx {

bool AtEndOfRecordsCountingLines(ByteReader& in, std::uint64_t& line) {
  for (;;) {
    const int c = in.Peek();
    if (c < 0) return true;
    if (c != ' ' && c != '\r' && c != '\n') return false;
    in.Get();
    if (c == '\n' || (c == '\r' && in.Peek() != '\n')) ++line;
  }
}

}  // namespace vx
