#include "terminal/terminal_backend.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>

#include <clocale>
#include <csignal>
#include <cstring>
#include <map>
#include <utility>

#include "files/cp437.h"
#include "screen/keys.h"

namespace vx {
namespace {

// PC colour numbers (blue 1, green 2, cyan 3, red 4 ...) to curses colour numbers.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

int g_ctrl_left = -1;
int g_ctrl_right = -1;
std::map<std::pair<int, int>, short> g_pairs;
short g_next_pair = 1;

void GiveBackTerminal(int sig) {
  endwin();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void ForceUtf8Locale() {
  if (std::setlocale(LC_ALL, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
    return;
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.utf8");
}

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

std::string FromKeyCode(int code) {
  switch (code) {
    case KEY_F(8):
      return keys::kF8;
    case KEY_F(10):
      return keys::kF10;
    case KEY_HOME:
    case KEY_A1:
      return keys::kHome;
    case KEY_UP:
      return keys::kUp;
    case KEY_PPAGE:
    case KEY_A3:
      return keys::kPgUp;
    case KEY_LEFT:
      return keys::kLeft;
    case KEY_RIGHT:
      return keys::kRight;
    case KEY_END:
    case KEY_C1:
      return keys::kEnd;
    case KEY_DOWN:
      return keys::kDown;
    case KEY_NPAGE:
    case KEY_C3:
      return keys::kPgDn;
    case KEY_IC:
      return keys::kIns;
    case KEY_DC:
      return keys::kDel;
    case KEY_BACKSPACE:
      return keys::kBackspace;
    case KEY_ENTER:
      return keys::kEnter;
    default:
      break;
  }
  if (code == g_ctrl_left) return keys::kCtrlLeft;
  if (code == g_ctrl_right) return keys::kCtrlRight;
  if (code >= KEY_F(1) && code <= KEY_F(9))
    return keys::Extended(static_cast<char>(0x3A + code - KEY_F(0)));
  return {};
}

// Reads the rest of a control sequence whose "Esc [" has been read: parameter and intermediate
// bytes up to the final byte (0x40-0x7E). Stops early when nothing more comes at once, or at
// anything that cannot belong to the sequence, which is left for the next read.
void DropControlSequence() {
  for (;;) {
    timeout(10);
    wint_t c = 0;
    const int kind = get_wch(&c);
    if (kind == ERR) return;
    if (kind == KEY_CODE_YES) {
      ungetch(static_cast<int>(c));
      return;
    }
    if (c >= 0x40 && c <= 0x7E) return;
    if (c < 0x20 || c > 0x3F) {
      unget_wch(static_cast<wchar_t>(c));
      return;
    }
  }
}

}  // namespace

TerminalBackend::TerminalBackend() {
  ForceUtf8Locale();
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  if (has_colors()) {
    start_color();
    color_ = true;
    exact16_ = COLORS >= 16 && COLOR_PAIRS >= 257;
  }
  g_ctrl_left = CtrlArrowCode("\033[1;5D", "kLFT5", KEY_MAX + 1);
  g_ctrl_right = CtrlArrowCode("\033[1;5C", "kRIT5", KEY_MAX + 2);
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) std::signal(sig, GiveBackTerminal);
}

TerminalBackend::~TerminalBackend() {
  curs_set(1);
  endwin();
}

int TerminalBackend::AttrFor(unsigned char attr, bool blinking, short& pair) {
  int fg = attr & 15;
  int bg = (attr >> 4) & (blinking ? 7 : 15);
  int extra = (blinking && (attr & 0x80)) ? A_BLINK : 0;
  if (!color_) {
    pair = 0;
    // Without colours: a light background shows reversed, a bright foreground bold.
    if ((bg & 7) != 0 && (fg & 7) == 0) extra |= A_REVERSE;
    if (fg >= 8) extra |= A_BOLD;
    return extra;
  }
  short cf, cb;
  if (exact16_) {
    cf = static_cast<short>(kPcToCurses[fg & 7] + (fg >= 8 ? 8 : 0));
    cb = static_cast<short>(kPcToCurses[bg & 7] + (bg >= 8 ? 8 : 0));
  } else {
    cf = kPcToCurses[fg & 7];
    cb = kPcToCurses[bg & 7];
    if (fg >= 8) extra |= A_BOLD;
  }
  auto key = std::make_pair<int, int>(cf, cb);
  auto it = g_pairs.find(key);
  if (it == g_pairs.end()) {
    if (g_next_pair >= COLOR_PAIRS) {
      pair = 0;
      return extra;
    }
    init_pair(g_next_pair, cf, cb);
    it = g_pairs.emplace(key, g_next_pair++).first;
  }
  pair = it->second;
  return extra;
}

void TerminalBackend::Present(const ScreenModel& screen) {
  last_present_ = std::chrono::steady_clock::now();
  if (LINES < kScreenRows || COLS < kScreenCols) {
    erase();
    mvaddstr(0, 0, "VELLUMAX needs a window of at least 80 x 25.");
    mvaddstr(1, 0, "Please enlarge this window.");
    curs_set(0);
    refresh();
    return;
  }
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const Cell& cell = screen.At(r, c);
      short pair = 0;
      int attrs = AttrFor(cell.attr, screen.blinking, pair);
      wchar_t wch[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
      cchar_t cc;
      setcchar(&cc, wch, static_cast<attr_t>(attrs), pair, nullptr);
      mvadd_wch(r - 1, c - 1, &cc);
    }
  }
  move(screen.cursor_row - 1, screen.cursor_col - 1);
  curs_set(screen.cursor_visible ? (screen.cursor_end - screen.cursor_start > 2 ? 2 : 1) : 0);
  refresh();
}

std::string TerminalBackend::ReadKey(const ScreenModel& screen, bool wait) {
  for (;;) {
    timeout(wait ? -1 : 0);
    wint_t ch = 0;
    int kind = get_wch(&ch);
    if (kind == ERR) {
      if (!wait) return {};
      continue;
    }
    if (kind == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        clearok(stdscr, TRUE);
        Present(screen);
        continue;
      }
      std::string key = FromKeyCode(static_cast<int>(ch));
      if (!key.empty()) return key;
      continue;
    }
    if (ch == 27) {
      // Alt+0 and Alt+8 arrive as Esc and the digit together; a lone Esc stays Esc.
      timeout(10);
      wint_t next = 0;
      int k2 = get_wch(&next);
      if (k2 == OK && next == '0') return keys::kF10;
      if (k2 == OK && next == '8') return keys::kF8;
      if (k2 == OK && next == '[') {
        // A key whose sequence the terminal description does not name (Ctrl+Up, Alt+Home ...):
        // dropped whole, so that it neither erases a field as Esc nor types its characters.
        DropControlSequence();
        if (!wait) return {};
        continue;
      }
      // Whatever came with it is the next key: a key code goes back as a key code, so an arrow
      // or Ins typed right after Esc is not lost.
      if (k2 == KEY_CODE_YES) {
        ungetch(static_cast<int>(next));
      } else if (k2 == OK) {
        unget_wch(static_cast<wchar_t>(next));
      }
      return keys::kEsc;
    }
    if (ch == 127 || ch == 8) return keys::kBackspace;
    if (ch == '\n' || ch == '\r') return keys::kEnter;
    if (ch < 128) return std::string(1, static_cast<char>(ch));
    // The keyboard gives no bytes above 127: other characters are dropped.
    if (!wait) return {};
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

void TerminalBackend::Beep() {
  beep();
}

}  // namespace vx
