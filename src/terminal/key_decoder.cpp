#include "terminal/key_decoder.h"

#include "screen/keys.h"

namespace vx {
namespace {

constexpr int kEscChar = 27;
constexpr char kFirstFunctionScan = 0x3A;  // F1 is 0x3B, F10 0x44

std::string FromKeyCode(const KeyCodeTable& t, int code) {
  if (code < 0) return {};
  if (code == t.home || code == t.keypad_a1) return keys::kHome;
  if (code == t.up) return keys::kUp;
  if (code == t.page_up || code == t.keypad_a3) return keys::kPgUp;
  if (code == t.left) return keys::kLeft;
  if (code == t.right) return keys::kRight;
  if (code == t.end || code == t.keypad_c1) return keys::kEnd;
  if (code == t.down) return keys::kDown;
  if (code == t.page_down || code == t.keypad_c3) return keys::kPgDn;
  if (code == t.ins) return keys::kIns;
  if (code == t.del) return keys::kDel;
  if (code == t.backspace) return keys::kBackspace;
  if (code == t.enter) return keys::kEnter;
  if (code == t.ctrl_left) return keys::kCtrlLeft;
  if (code == t.ctrl_right) return keys::kCtrlRight;
  if (t.f0 >= 0 && code > t.f0 && code <= t.f0 + 10)
    return keys::Extended(static_cast<char>(kFirstFunctionScan + (code - t.f0)));
  return {};
}

// Takes the rest of a control sequence whose "Esc [" has been read: parameter and intermediate
// bytes up to the final byte (0x40-0x7E). Stops early when nothing more comes at once, or at
// anything that cannot belong to the sequence, which is given back for the next key.
void DropControlSequence(InputSource& more) {
  for (;;) {
    const InputEvent e = more.ReadSoon();
    if (e.kind == InputEvent::Kind::kNothing) return;
    if (e.kind == InputEvent::Kind::kKeyCode) {
      more.GiveBack(e);
      return;
    }
    if (e.value >= 0x40 && e.value <= 0x7E) return;
    if (e.value < 0x20 || e.value > 0x3F) {
      more.GiveBack(e);
      return;
    }
  }
}

std::string AfterEsc(InputSource& more) {
  const InputEvent next = more.ReadSoon();
  if (next.kind == InputEvent::Kind::kChar) {
    if (next.value == '0') return keys::kF10;
    if (next.value == '8') return keys::kF8;
    if (next.value == '[') {
      // A key whose sequence the terminal description does not name (Ctrl+Up, Alt+Home ...).
      DropControlSequence(more);
      return {};
    }
  }
  // Whatever came with the Esc is the next key: an arrow or Ins typed right after it is not lost.
  if (next.kind != InputEvent::Kind::kNothing) more.GiveBack(next);
  return keys::kEsc;
}

}  // namespace

std::string DecodeKey(const KeyCodeTable& codes, const InputEvent& first, InputSource& more) {
  switch (first.kind) {
    case InputEvent::Kind::kNothing:
      return {};
    case InputEvent::Kind::kKeyCode:
      return FromKeyCode(codes, first.value);
    case InputEvent::Kind::kChar:
      break;
  }
  const int ch = first.value;
  if (ch == kEscChar) return AfterEsc(more);
  if (ch == 127 || ch == 8) return keys::kBackspace;
  if (ch == '\n' || ch == '\r') return keys::kEnter;
  // The keyboard gives no bytes above 127: other characters are dropped.
  if (ch < 0 || ch > 127) return {};
  return std::string(1, static_cast<char>(ch));
}

}  // namespace vx
