// Frames, the progress box, and copies and scrolls of screen rectangles.
#include <utility>

#include "screen/console.h"

namespace vx {

// `right` must be greater than `left`, as the edge length is converted to an unsigned size. The
// inside is left as it was.
void DrawFrame(Console& c, int top, int left, int bottom, int right) {
  std::string edge(static_cast<std::size_t>(right - left - 1), '\xC4');
  PutText(c, "\xD6" + edge + "\xB7", top, left);
  for (int r = top + 1; r < bottom; ++r) {
    PutText(c, "\xBA", r, left);
    PutText(c, "\xBA", r, right);
  }
  PutText(c, "\xD3" + edge + "\xBD", bottom, left);
}

// Mode 2 puts back the cells under the box; other modes draw it. There is one store of saved
// cells, so remove a box before showing another.
void ShowProgressBox(Console& c, std::string_view text, int mode, int row) {
  auto& box = c.progress;
  if (mode == 2) {
    if (!box.shown) return;
    std::size_t k = 0;
    for (int r = box.row; r <= box.row + 2; ++r)
      for (int col = box.col; col < box.col + box.width; ++col)
        c.screen.At(r, col) = box.cells[k++];
    box.shown = false;
    return;
  }
  // The border, blanks and dots add 8 characters, so 16 give a width of 24, and three rows fill
  // the 72 saved cells exactly.
  if (text.empty() || text.size() > 16) {
    box.shown = false;
    return;
  }
  std::string line = "\xBA " + std::string(text) + " ... \xBA";
  int width = static_cast<int>(line.size());
  int col = CenterColumn(line);
  box.row = row;
  box.col = col;
  box.width = width;
  std::size_t k = 0;
  // The cells must be saved before the frame overwrites them.
  for (int r = row; r <= row + 2; ++r)
    for (int cc = col; cc < col + width; ++cc) box.cells[k++] = c.screen.At(r, cc);
  box.shown = true;
  // DrawFrame and PutText read NormalAttr, so the swap makes them draw highlighted; the second
  // swap restores the scheme.
  std::swap(c.scheme.NormalAttr, c.scheme.HighlightAttr);
  DrawFrame(c, row, col, row + 2, col + width - 1);
  PutText(c, line, row + 1, col);
  std::swap(c.scheme.NormalAttr, c.scheme.HighlightAttr);
}

// Copies row by row until the buffer's 1920 cells are full. RestoreScreenRect needs a rectangle of
// the same size to put each cell back in its place.
void SaveScreenRect(Console& c, ScreenRectBuffer& buf, int top, int left, int bottom, int right) {
  std::size_t k = 0;
  for (int r = top; r <= bottom; ++r)
    for (int col = left; col <= right && k < buf.cells.size(); ++col)
      buf.cells[k++] = c.screen.At(r, col);
}

void RestoreScreenRect(Console& c, const ScreenRectBuffer& buf, int top, int left, int bottom,
                       int right) {
  std::size_t k = 0;
  for (int r = top; r <= bottom; ++r)
    for (int col = left; col <= right && k < buf.cells.size(); ++col)
      c.screen.At(r, col) = buf.cells[k++];
}

void ScrollRect(Console& c, int top, int left, int bottom, int right, int lines) {
  // Taken before the loop, which overwrites this corner.
  Cell blank{' ', c.screen.At(top, left).attr};
  int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;
  // Working downwards reads each source row before it is overwritten. With rows 5 to 8 and one
  // line, rows 5 to 7 take 6 to 8 and row 8 goes blank.
  for (int r = top; r <= bottom; ++r)
    for (int col = left; col <= right; ++col)
      c.screen.At(r, col) = (r + lines <= bottom) ? c.screen.At(r + lines, col) : blank;
}

void SetBlinking(Console& c, bool on) {
  c.screen.blinking = on;
}

void Beep(Console& c) {
  c.backend->Beep();
}

}  // namespace vx
