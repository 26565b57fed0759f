// The terminal backend's keyboard: curses input events handed to the key decoder.
#include "terminal/terminal_backend.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace vx {
namespace {

// How long a wait for a key blocks at most before it looks again for a signal that came just
// before it began.
constexpr int kWaitSliceMs = 200;
// How long the keys of one burst (Esc and what the terminal sends with it) may lie apart.
constexpr int kBurstMs = 10;

// The curses keyboard as a source of input events.
class CursesInput : public InputSource {
 public:
  // The next event within `timeout_ms` (-1: no limit, 0: only one already there).
  InputEvent Read(int timeout_ms) {
    timeout(timeout_ms);
    wint_t ch = 0;
    switch (get_wch(&ch)) {
      case OK:
        return InputEvent::Char(static_cast<int>(ch));
      case KEY_CODE_YES:
        return InputEvent::KeyCode(static_cast<int>(ch));
      default:
        return InputEvent::Nothing();
    }
  }
  InputEvent ReadSoon() override { return Read(kBurstMs); }
  void GiveBack(const InputEvent& event) override {
    if (event.kind == InputEvent::Kind::kKeyCode) {
      ungetch(event.value);
    } else if (event.kind == InputEvent::Kind::kChar) {
      unget_wch(static_cast<wchar_t>(event.value));
    }
  }
};

// The key code of Ctrl with an arrow: the one the terminal description gives, else a code of our
// own bound to the xterm form of the key. Without a binding the key would arrive as Esc (which
// erases a field) followed by characters that would be typed into it.
int CtrlArrowCode(const char* xterm_form, const char* capability, int own_code) {
  int code = key_defined(xterm_form);
  if (code > 0) return code;
  const char* cap = tigetstr(const_cast<char*>(capability));
  if (cap != nullptr && cap != reinterpret_cast<char*>(-1)) {
    const int described = key_defined(cap);
    if (described > 0) {
      if (code == 0) define_key(xterm_form, described);
      return described;
    }
  }
  if (code == 0 && define_key(xterm_form, own_code) == OK) return own_code;
  return -1;
}

}  // namespace

KeyCodeTable TerminalBackend::BindKeyCodes() {
  KeyCodeTable t;
  t.f0 = KEY_F(0);
  t.home = KEY_HOME;
  t.up = KEY_UP;
  t.page_up = KEY_PPAGE;
  t.left = KEY_LEFT;
  t.right = KEY_RIGHT;
  t.end = KEY_END;
  t.down = KEY_DOWN;
  t.page_down = KEY_NPAGE;
  t.ins = KEY_IC;
  t.del = KEY_DC;
  t.backspace = KEY_BACKSPACE;
  t.enter = KEY_ENTER;
  t.keypad_a1 = KEY_A1;
  t.keypad_a3 = KEY_A3;
  t.keypad_c1 = KEY_C1;
  t.keypad_c3 = KEY_C3;
  t.ctrl_left = CtrlArrowCode("\033[1;5D", "kLFT5", KEY_MAX + 1);
  t.ctrl_right = CtrlArrowCode("\033[1;5C", "kRIT5", KEY_MAX + 2);
  return t;
}

std::string TerminalBackend::ReadKey(const ScreenModel& screen, bool wait) {
  CursesInput input;
  for (;;) {
    SignalRecorder::ThrowIfReceived();
    const InputEvent event = input.Read(wait ? kWaitSliceMs : 0);
    // A signal also ends the wait early, as nothing read.
    SignalRecorder::ThrowIfReceived();
    if (event.kind == InputEvent::Kind::kNothing) {
      if (!wait) return {};
      continue;
    }
    if (event.kind == InputEvent::Kind::kKeyCode && event.value == KEY_RESIZE) {
      clearok(stdscr, TRUE);
      Present(screen);
      continue;
    }
    std::string key = DecodeKey(key_codes_, event, input);
    // While only the notice shows, the screen behind it cannot be seen: its keys are dropped.
    if (!key.empty() && !TooSmall()) return key;
    // Input that is no key is dropped, and the key after it (if any is there) read.
  }
}

std::string TerminalBackend::PollKey(const ScreenModel& screen) {
  auto now = std::chrono::steady_clock::now();
  if (now - last_present_ > std::chrono::milliseconds(40)) Present(screen);
  return ReadKey(screen, false);
}

std::string TerminalBackend::WaitKey(const ScreenModel& screen) {
  Present(screen);
  return ReadKey(screen, true);
}

}  // namespace vx
