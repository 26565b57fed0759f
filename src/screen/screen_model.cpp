/*
 * Reads rows out of the cell grid as text, each function building on the one before: raw bytes,
 * trimmed UTF-8, then the whole screen.
 */
#include "screen/screen_model.h"

#include "files/cp437.h"

namespace vx {

std::string RowBytes(const ScreenModel& screen, int row) {
  std::string out(kScreenCols, ' ');
  for (int c = 1; c <= kScreenCols; ++c) out[c - 1] = static_cast<char>(screen.At(row, c).ch);
  return out;
}

std::string RowUtf8(const ScreenModel& screen, int row) {
  std::string bytes = RowBytes(screen, row);
  std::size_t end = bytes.find_last_not_of(' ');
  // A row of blanks gives npos and becomes empty; otherwise end + 1 keeps the last character.
  bytes.resize(end == std::string::npos ? 0 : end + 1);
  return Cp437ToUtf8(bytes);
}

std::string ScreenDump(const ScreenModel& screen) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    out += RowUtf8(screen, r);
    out += '\n';
  }
  return out;
}

}  // namespace vx
