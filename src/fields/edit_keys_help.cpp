// The field editor's F8 help window: the editing keys in a frame, in the alert colours.
#include <array>

#include "fields/field_editor.h"
#include "screen/keys.h"

namespace vx {
namespace {

constexpr int kTop = 6, kLeft = 36, kBottom = 19, kRight = 77;
constexpr int kLineWidth = 40;

// "*" stands for six blanks; "Z" in the sixth line for the right arrow.
constexpr std::array<const char*, 12> kHelpLines = {
    "<Esc>* erase current field",
    "<Backspace> erase char. left of cursor",
    "<Del>* erase char. at cursor",
    "<Ins>* Insert / Overwrite",
    "<Csr\x1B>*move cursor left  1 char.",
    "<CsrZ>*move cursor right 1 char.",
    "<Home>*jump to left  edge of line",
    "<End>* jump to right edge of line",
    "<PgUp>*jump to beginning of field",
    "<PgDn>*jump to end of field",
    " ",
    "     <F10>  Erase this Help Window",
};

std::string HelpLine(int index) {
  std::string line = " ";
  for (const char* p = kHelpLines[static_cast<std::size_t>(index)]; *p != '\0'; ++p) {
    if (*p == '*') {
      line += "      ";
    } else if (*p == 'Z' && index == 5) {
      line += '\x1A';
    } else {
      line += *p;
    }
  }
  if (line.size() < kLineWidth) line.append(kLineWidth - line.size(), ' ');
  return line;
}

// White on red on a colour screen, the highlight otherwise (or when white on red is already the
// normal attribute).
unsigned char AlertAttr(const ColorScheme& s) {
  if (s.MonitorKind != kFullColor || s.NormalAttr == 0x4F) return s.HighlightAttr;
  return 0x4F;
}

}  // namespace

void ShowEditKeysHelp(Console& c) {
  SaveScreenRect(c, c.save_buffer, kTop, kLeft, kBottom, kRight);
  for (int i = 0; i < 12; ++i) c.LineTable[static_cast<std::size_t>(i + 1)] = HelpLine(i);

  const unsigned char saved = c.scheme.NormalAttr;
  c.scheme.NormalAttr = AlertAttr(c.scheme);
  DrawFrame(c, kTop, kLeft, kBottom, kRight);
  PutLines(c, kTop + 1, kLeft + 1, 12);
  c.scheme.NormalAttr = saved;

  std::string legend;
  for (int col = 70; col <= 80; ++col) legend += static_cast<char>(CharAt(c, 25, col));
  PutHighlight(c, std::string(11, ' '), 25, 70);

  FlushKeyboard(c);
  // Read past WaitKey, whose F10 would leave for the menu while the exit legend is armed.
  while (c.backend->WaitKey(c.screen) != keys::kF10) {
  }

  RestoreScreenRect(c, c.save_buffer, kTop, kLeft, kBottom, kRight);
  PutHighlight(c, legend, 25, 70);
}

}  // namespace vx
