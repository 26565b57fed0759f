// Console output: text printed at the cursor in the console colours, scrolling the region.
#include "screen/console.h"

namespace vx {
namespace {

void BlankRows(ScreenModel& s, int top, int bottom, unsigned char attr) {
  for (int r = top; r <= bottom; ++r)
    for (int col = 1; col <= kScreenCols; ++col) s.At(r, col) = Cell{' ', attr};
}

// Scrolls only when the cursor is exactly on the region's bottom row. Elsewhere it moves down one
// row, and on the last screen row it stays there.
void NewLine(Console& c) {
  ScreenModel& s = c.screen;
  s.cursor_col = 1;
  if (s.cursor_row == s.scroll_bottom) {
    // Copies upwards from the top, so only the text of the region's first row is lost.
    for (int r = s.scroll_top; r < s.scroll_bottom; ++r)
      for (int col = 1; col <= kScreenCols; ++col) s.At(r, col) = s.At(r + 1, col);
    BlankRows(s, s.scroll_bottom, s.scroll_bottom, s.ConsoleAttr());
  } else if (s.cursor_row < kScreenRows) {
    ++s.cursor_row;
  }
}

}  // namespace

void MoveCursor(Console& c, int row, int col, int visible) {
  if (row != kKeep) c.screen.cursor_row = row;
  if (col != kKeep) c.screen.cursor_col = col;
  if (visible != kKeep) c.screen.cursor_visible = visible != 0;
}

void SetCursorShape(Console& c, int start, int end) {
  c.screen.cursor_start = start;
  c.screen.cursor_end = end;
}

void PrintText(Console& c, std::string_view text) {
  ScreenModel& s = c.screen;
  for (char ch : text) {
    // Each of the two characters ends a line by itself, so a "\r\n" pair moves down twice.
    if (ch == '\n' || ch == '\r') {
      NewLine(c);
      continue;
    }
    s.At(s.cursor_row, s.cursor_col) = Cell{static_cast<unsigned char>(ch), s.ConsoleAttr()};
    // The wrap comes at once, not with the next character: a text that just fills the row, sent
    // through PrintLine, is followed by an empty row.
    if (s.cursor_col == kScreenCols) {
      NewLine(c);
    } else {
      ++s.cursor_col;
    }
  }
}

void PrintLine(Console& c, std::string_view text) {
  PrintText(c, text);
  NewLine(c);
}

// From column 30, a tab to 10 goes to the next row and prints nine blanks. `col` must not exceed
// kScreenCols, since the cursor wraps to column 1 there and the loop would not reach it.
void TabTo(Console& c, int col) {
  if (c.screen.cursor_col > col) NewLine(c);
  while (c.screen.cursor_col < col) PrintText(c, " ");
}

void SetScrollRegion(Console& c, int top, int bottom) {
  c.screen.scroll_top = top;
  c.screen.scroll_bottom = bottom;
  // Setting a region also homes the cursor to its first row, which ClearWorkArea relies on.
  c.screen.cursor_row = top;
  c.screen.cursor_col = 1;
}

void ClearScrollRegion(Console& c) {
  BlankRows(c.screen, c.screen.scroll_top, c.screen.scroll_bottom, c.screen.ConsoleAttr());
  c.screen.cursor_row = c.screen.scroll_top;
  c.screen.cursor_col = 1;
}

// Blanks every row whatever the scroll region is, and leaves the region's bounds unchanged.
void ClearScreen(Console& c) {
  BlankRows(c.screen, 1, kScreenRows, c.screen.ConsoleAttr());
  c.screen.cursor_row = 1;
  c.screen.cursor_col = 1;
}

unsigned char CharAt(const Console& c, int row, int col) {
  return c.screen.At(row, col).ch;
}
int CursorRow(const Console& c) {
  return c.screen.cursor_row;
}
int CursorColumn(const Console& c) {
  return c.screen.cursor_col;
}

void SetConsoleColors(Console& c, int fg, int bg) {
  c.screen.foreground = fg;
  c.screen.background = bg;
}

}  // namespace vx
