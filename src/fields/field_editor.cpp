// The line field editor: the field on the cursor's row, the keys that edit it, the redisplay.
#include "fields/field_editor.h"

#include <algorithm>

#include "screen/keys.h"

namespace vx {
namespace {

constexpr char kFieldStart = '\x10';  // the right-pointing triangle
constexpr char kFieldEnd = '\x11';    // the left-pointing triangle
constexpr char kFiller = '\xFE';      // a free position

constexpr int kEnterCode = 13;
constexpr int kEscCode = 27;
constexpr int kBackspaceCode = 8;
constexpr int Extended(int scan) {
  return 256 + scan;
}
constexpr int kF8Code = Extended(0x42);
constexpr int kF10Code = Extended(0x44);
constexpr int kLeftCode = Extended(0x4B);
constexpr int kRightCode = Extended(0x4D);
constexpr int kInsCode = Extended(0x52);
constexpr int kDelCode = Extended(0x53);
constexpr int kHomeCode = Extended(0x47);
constexpr int kCtrlLeftCode = Extended(0x73);
constexpr int kPgUpCode = Extended(0x49);
constexpr int kEndCode = Extended(0x4F);
constexpr int kCtrlRightCode = Extended(0x74);
constexpr int kPgDnCode = Extended(0x51);

// The code of a key: 256 + scan code for an extended key, the upper-cased byte for an ordinary
// one (a blank taken as "_" and "/" as "\"), -1 for anything else.
int KeyCode(const std::string& key) {
  if (keys::IsExtended(key)) return Extended(static_cast<unsigned char>(key[1]));
  if (key.size() != 1) return -1;
  unsigned char ch = static_cast<unsigned char>(key[0]);
  if (ch == ' ') ch = '_';
  if (ch == '/') ch = '\\';
  if (ch >= 'a' && ch <= 'z') ch = static_cast<unsigned char>(ch - 32);
  return ch;
}

// The working state of one edit.
struct Field {
  Console& c;
  int max;  // the field's width
  std::string text;
  int row;                  // the cursor's row at entry
  std::string punctuation;  // the accepted characters besides "@" and the letters
  int overwrite_start, overwrite_end;
  int position = 1;  // where the next character goes, 1 to length + 1
  bool insert = true;
  bool cancelled = false;

  int Length() const { return static_cast<int>(text.size()); }
};

void Advance(Field& f) {
  if (f.position == 0) {
    f.position = 1;
  } else if (f.position <= f.Length()) {
    ++f.position;
  }
}

std::string Fillers(const Field& f) {
  return std::string(static_cast<std::size_t>(f.max - f.Length()), kFiller);
}

void DrawField(Field& f) {
  MoveCursor(f.c, f.row, 1, 0);
  PrintText(f.c, std::string(79, ' '));
  MoveCursor(f.c, f.row, 1);
  PrintText(f.c, kFieldStart + f.text + Fillers(f));
  PutText(f.c, std::string(1, kFieldEnd), f.row, f.max + 2);
}

// Insert mode shows the cursor as a highlighted cell; overwrite mode as the hardware cursor.
void ShowCursor(Field& f) {
  const int col = std::min(f.position + 1, f.max + 2);
  PutText(f.c, std::string(1, kFieldEnd), f.row, f.max + 2);
  if (f.insert) {
    PutHighlight(f.c, std::string(1, static_cast<char>(CharAt(f.c, f.row, col))), f.row, col);
  } else {
    SetCursorShape(f.c, f.overwrite_start, f.overwrite_end);
    MoveCursor(f.c, f.row, col, 1);
  }
}

void Redisplay(Field& f) {
  MoveCursor(f.c, kKeep, kKeep, 0);
  PutText(f.c, f.text + Fillers(f), f.row, 2);
  ShowCursor(f);
}

bool Accepted(const Field& f, int code) {
  if (code < 0 || code > 127 || code == kEnterCode) return false;
  if (code >= 64 && code <= 90) return true;
  return f.punctuation.find(static_cast<char>(code)) != std::string::npos;
}

void TypeChar(Field& f, char ch) {
  const auto at = static_cast<std::size_t>(f.position - 1);
  if (f.insert) {
    if (f.Length() >= f.max) return;
    f.text.insert(at, 1, ch);
  } else if (f.position == f.Length() + 1) {
    if (f.position <= f.max) f.text.push_back(ch);
  } else {
    f.text[at] = ch;
  }
  Advance(f);
}

void Act(Field& f, int code) {
  switch (code) {
    case kF8Code:
      ShowEditKeysHelp(f.c);
      break;
    case kF10Code:
      f.text.clear();
      f.position = 1;
      f.cancelled = true;
      break;
    case kLeftCode:
      if (f.position > 1) --f.position;
      break;
    case kRightCode:
      if (f.position <= f.Length() + 1) Advance(f);
      break;
    case kInsCode:
      f.insert = !f.insert;
      break;
    case kDelCode:
      if (f.position <= f.Length()) f.text.erase(static_cast<std::size_t>(f.position - 1), 1);
      break;
    case kBackspaceCode:
      --f.position;
      if (f.position < 1) {
        f.position = 1;
      } else {
        f.text.erase(static_cast<std::size_t>(f.position - 1), 1);
      }
      break;
    case kEscCode:
      f.text.clear();
      f.position = 1;
      break;
    case kHomeCode:
    case kCtrlLeftCode:
    case kPgUpCode:
      f.position = 1;
      break;
    case kEndCode:
    case kCtrlRightCode:
    case kPgDnCode:
      f.position = f.Length();
      Advance(f);
      break;
    default:
      if (Accepted(f, code)) TypeChar(f, static_cast<char>(code));
      break;
  }
}

}  // namespace

EditResult EditField(Console& c, std::string_view initial, int max_length, int monitor_kind) {
  const int max = std::clamp(max_length, 1, 78);
  const bool mono = monitor_kind == kMonochromeAdapter;
  Field f{c,
          max,
          std::string(initial.substr(0, static_cast<std::size_t>(max))),
          CursorRow(c),
          max > 8 ? "1234567890(){}#$%&!-_`'~.\\:" : "1234567890(){}#$%&!-_`'~",
          mono ? 7 : 4,
          mono ? 13 : 7};

  ShowExitLegend(c);
  PutHighlight(c, "\xB3 F8:Help \xB3", 25, 48);
  // The overwrite cursor is a half block; the shape in force before the edit comes back after.
  const int shape_start = c.screen.cursor_start;
  const int shape_end = c.screen.cursor_end;
  DrawField(f);
  f.position = f.Length();
  Advance(f);
  ShowCursor(f);

  int code = 0;
  do {
    // Read past WaitKey: F10 ends the edit as cancelled even while the exit legend is armed.
    code = KeyCode(c.backend->WaitKey(c.screen));
    Act(f, code);
    Redisplay(f);
  } while (code != kEnterCode && code != kF10Code);

  SetCursorShape(c, shape_start, shape_end);
  ReleaseBottomLine(c);
  return {f.text, f.cancelled};
}

}  // namespace vx
