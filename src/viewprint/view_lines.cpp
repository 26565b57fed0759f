// Lines of the print-file viewer.
#include "viewprint/view_lines.h"

namespace vx {
namespace {

const std::string kBar(20, '\xCD');

}  // namespace

std::string EndMarkerLine() {
  return kBar + "[ end-of-file ]" + kBar;
}

std::string NewPageMarkerLine() {
  return kBar + "[ new page ]" + kBar;
}

bool ReadViewLine(ByteReader& in, std::string& line) {
  line.clear();
  int c = in.Get();
  // Only finding no byte at all counts as the end, so a last line without a line end is still
  // returned.
  if (c < 0) return false;
  while (c >= 0 && c != '\n' && c != '\r') {
    if (line.size() < static_cast<std::size_t>(kViewWidth)) line.push_back(static_cast<char>(c));
    c = in.Get();
  }
  // Takes CR LF as one line end; otherwise its LF would come back as an extra empty line.
  if (c == '\r' && in.Peek() == '\n') in.Get();
  return true;
}

std::string ViewBufferLine(std::string_view line) {
  std::string shown(line == "\x0c" ? NewPageMarkerLine() : std::string(line));
  shown.resize(kViewWidth, ' ');
  return shown;
}

}  // namespace vx
