// Direct writes: characters stored into cells with an explicit attribute, cursor untouched.
#include "screen/console.h"

namespace vx {

void PutAttr(Console& c, std::string_view text, int row, int col, unsigned char attr) {
  // Cells are addressed in one run, so text passing the last column continues on the next row; it
  // stops at the end of the screen.
  int index = (row - 1) * kScreenCols + (col - 1);
  for (char ch : text) {
    if (index < 0 || index >= kScreenRows * kScreenCols) break;
    c.screen.cells[index++] = Cell{static_cast<unsigned char>(ch), attr};
  }
}

void PutText(Console& c, std::string_view text, int row, int col) {
  PutAttr(c, text, row, col, c.scheme.NormalAttr);
}

void PutHighlight(Console& c, std::string_view text, int row, int col) {
  PutAttr(c, text, row, col, c.scheme.HighlightAttr);
}

int CenterColumn(std::string_view text) {
  int len = static_cast<int>(text.size());
  int diff = 82 - len;
  // Rounds down for negative values too: 10 characters give column 36, 80 give 1, and 83 give -1.
  return diff >= 0 ? diff / 2 : -((1 - diff) / 2);
}

void PutMarked(Console& c, std::string_view text, int row, int col) {
  std::string marked;
  marked.reserve(text.size() + 2);
  marked.push_back(static_cast<char>(c.scheme.MarkLeft));
  marked.append(text);
  marked.push_back(static_cast<char>(c.scheme.MarkRight));
  PutHighlight(c, marked, row, col);
  // Hides the cursor and leaves it just after the right mark.
  MoveCursor(c, row, col + static_cast<int>(text.size()) + 2, 0);
}

void ShowNotice(Console& c, std::string_view text) {
  // One column earlier, so that the text and not its left mark is centred.
  PutMarked(c, text, c.screen.cursor_row, CenterColumn(text) - 1);
}

void PutLines(Console& c, int row, int col, int count) {
  for (int i = 1; i <= count; ++i) {
    std::string& line = c.LineTable[i];
    // Column 0 aligns right, each line ending in column 79. Entries count from 1 and are emptied
    // once shown.
    int column = col != 0 ? col : 80 - static_cast<int>(line.size());
    PutText(c, line, row + i - 1, column);
    line.clear();
  }
}

}  // namespace vx
