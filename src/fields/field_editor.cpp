// The line field editor: the field on the cursor's row, the keys that edit it, the redisplay.
#include "fields/field_editor.h"

#include <algorithm>

#include "screen/keys.h"

namespace vx {
namespace {

constexpr char kFieldStart = '\x10';  // the right-pointing triangle
constexpr char kFieldEnd = '\x11';    // the left-pointing triangle
constexpr char kFiller = '\xFE';      // a free position

// The key as the editor takes it: a typed blank is "_", a "/" is "\" and a letter upper case.
std::string Normalized(std::string key) {
  if (key.size() == 1) {
    char& ch = key[0];
    if (ch == ' ') ch = '_';
    if (ch == '/') ch = '\\';
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return key;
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

bool Accepted(const Field& f, unsigned char ch) {
  if (ch > 127 || ch == keys::kEnter[0]) return false;
  if (ch >= 64 && ch <= 90) return true;
  return f.punctuation.find(static_cast<char>(ch)) != std::string::npos;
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

void Act(Field& f, const std::string& key) {
  if (key == keys::kF8) {
    ShowEditKeysHelp(f.c);
  } else if (key == keys::kF10) {
    f.text.clear();
    f.position = 1;
    f.cancelled = true;
  } else if (key == keys::kLeft) {
    if (f.position > 1) --f.position;
  } else if (key == keys::kRight) {
    if (f.position <= f.Length() + 1) Advance(f);
  } else if (key == keys::kIns) {
    f.insert = !f.insert;
  } else if (key == keys::kDel) {
    if (f.position <= f.Length()) f.text.erase(static_cast<std::size_t>(f.position - 1), 1);
  } else if (key == keys::kBackspace) {
    --f.position;
    if (f.position < 1) {
      f.position = 1;
    } else {
      f.text.erase(static_cast<std::size_t>(f.position - 1), 1);
    }
  } else if (key == keys::kEsc) {
    f.text.clear();
    f.position = 1;
  } else if (key == keys::kHome || key == keys::kCtrlLeft || key == keys::kPgUp) {
    f.position = 1;
  } else if (key == keys::kEnd || key == keys::kCtrlRight || key == keys::kPgDn) {
    f.position = f.Length();
    Advance(f);
  } else if (key.size() == 1 && Accepted(f, static_cast<unsigned char>(key[0]))) {
    TypeChar(f, key[0]);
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

  std::string key;
  do {
    // Read past WaitKey: F10 ends the edit as cancelled even while the exit legend is armed.
    key = Normalized(c.backend->WaitKey(c.screen));
    Act(f, key);
    Redisplay(f);
  } while (key != keys::kEnter && key != keys::kF10);

  SetCursorShape(c, shape_start, shape_end);
  ReleaseBottomLine(c);
  return {f.text, f.cancelled};
}

}  // namespace vx
