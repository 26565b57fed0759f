// The title bar on row 1 and the bars and messages of row 25.
#include <algorithm>

#include "screen/console.h"

namespace vx {

// The bar goes on the cursor's row, so the cursor must be placed first; an option of -1 leaves the
// number out.
void ShowTitleBar(Console& c, std::string_view title, int option) {
  std::string text(title);
  std::transform(text.begin(), text.end(), text.begin(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
  });
  if (option != -1) text = "Option " + std::to_string(option) + " - " + text;
  text = "\xB5 " + text + " \xC6";
  // "MENU" with its ends is 8 characters: 36 bars lead, and 36 more fill the row to 80.
  int lead = std::max(0, (80 - static_cast<int>(text.size())) / 2);
  text = std::string(lead, '\xCD') + text;
  if (text.size() < 80) text.append(80 - text.size(), '\xCD');
  PutHighlight(c, text, c.screen.cursor_row, 1);
}

void ClearWorkArea(Console& c, std::string_view title, int option) {
  SetScrollRegion(c, 2, 25);
  ClearScrollRegion(c);
  // Puts the cursor on row 1, where ShowTitleBar draws.
  SetScrollRegion(c, 1, 25);
  ShowTitleBar(c, title, option);
}

void ClearFromRow(Console& c, int row) {
  SetScrollRegion(c, row, 24);
  ClearScrollRegion(c);
  SetScrollRegion(c, 1, 24);
  // Needed last, because SetScrollRegion has just moved the cursor to row 1.
  MoveCursor(c, row, 1);
}

void ShowExitLegend(Console& c) {
  // From here F10 makes WaitKey and PollForExit abort to the menu.
  c.ExitArmed = true;
  PutHighlight(c, std::string(69, ' ') + "\xB3 F10:Exit ", 25, 1);
}

void ClearBottomLine(Console& c) {
  PutText(c, std::string(80, ' '), 25, 1);
}

void ReleaseBottomLine(Console& c) {
  c.ExitArmed = false;
  // Zero lines blanks the whole row in the attribute of its first cell.
  ScrollRect(c, 25, 1, 25, 80, 0);
}

void ShowBottomMessage(Console& c, std::string_view text) {
  std::string line(80, ' ');
  int col = CenterColumn(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Columns count from 1 and the string from 0; characters outside the row are cut off.
    int at = col - 1 + static_cast<int>(i);
    if (at >= 0 && at < 80) line[at] = text[i];
  }
  PutHighlight(c, line, 25, 1);
}

}  // namespace vx
