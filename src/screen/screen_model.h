// The 25 x 80 text screen every screen service works on; backends only present it.
#pragma once

#include <array>
#include <string>

namespace vx {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct ScreenModel {
  std::array<Cell, kScreenRows * kScreenCols> cells{};
  int cursor_row = 1;  // 1-based
  int cursor_col = 1;
  bool cursor_visible = false;
  int cursor_start = 6;  // cursor shape, as scan lines
  int cursor_end = 7;
  int scroll_top = 1;
  int scroll_bottom = 25;
  int foreground = 7;  // console colours
  int background = 0;
  bool blinking = true;  // attribute bit 7 blinks (true) or brightens the background (false)

  // The cell at a 1-based row and column.
  Cell& At(int row, int col) { return cells[(row - 1) * kScreenCols + (col - 1)]; }
  const Cell& At(int row, int col) const { return cells[(row - 1) * kScreenCols + (col - 1)]; }
  unsigned char ConsoleAttr() const {
    return static_cast<unsigned char>(((background & 15) << 4) | (foreground & 15));
  }
};

// The 80 characters of a row, as CP437 bytes.
std::string RowBytes(const ScreenModel& screen, int row);
// A row converted to UTF-8, trailing blanks removed (for test output and comparisons).
std::string RowUtf8(const ScreenModel& screen, int row);
// The whole screen as 25 UTF-8 lines, trailing blanks removed, each ending in a line feed.
std::string ScreenDump(const ScreenModel& screen);

}  // namespace vx
