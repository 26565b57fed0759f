/*
 * Draws the screen model through curses, from taking over the terminal to giving it back. The
 * constructor finds out what colours the terminal has; Present then paints every cell, with
 * AttrFor turning its PC attribute byte into curses attributes and a colour pair. Pairs are made
 * on first use and kept for later frames.
 */
#include "terminal/terminal_backend.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "files/cp437.h"

namespace vx {
namespace {

// PC colour numbers (blue 1, green 2, cyan 3, red 4 ...) to curses colour numbers.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void ForceUtf8Locale() {
  if (std::setlocale(LC_ALL, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
    return;
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.utf8");
}

}  // namespace

TerminalBackend::TerminalBackend() {
  // Must precede initscr, since curses takes its character encoding from the locale in force.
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
    // 16 x 16 combinations need 256 pairs, and pair 0 is reserved: 257.
    exact16_ = COLORS >= 16 && COLOR_PAIRS >= 257;
  }
  key_codes_ = BindKeyCodes();
}

TerminalBackend::~TerminalBackend() {
  curs_set(1);
  endwin();
}

int TerminalBackend::AttrFor(unsigned char attr, bool blinking, short& pair) {
  int fg = attr & 15;
  // With blinking on, bit 7 is the blink flag and the background has three bits: 0x9F is
  // background 1 blinking, otherwise background 9.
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
    // Bright colours lie 8 above the dark ones: PC colour 12 maps to red, 1, and so to 9.
    cf = static_cast<short>(kPcToCurses[fg & 7] + (fg >= 8 ? 8 : 0));
    cb = static_cast<short>(kPcToCurses[bg & 7] + (bg >= 8 ? 8 : 0));
  } else {
    cf = kPcToCurses[fg & 7];
    cb = kPcToCurses[bg & 7];
    if (fg >= 8) extra |= A_BOLD;
  }
  const std::pair<short, short> key(cf, cb);
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    // Pairs can run out: 8 x 8 colours need 64, but a terminal with 64 has 63 to give besides pair
    // 0. Later combinations then use pair 0 and keep their bold or blink.
    if (next_pair_ >= COLOR_PAIRS) {
      pair = 0;
      return extra;
    }
    init_pair(next_pair_, cf, cb);
    it = pairs_.emplace(key, next_pair_++).first;
  }
  pair = it->second;
  return extra;
}

void TerminalBackend::Present(const ScreenModel& screen) {
  SignalRecorder::ThrowIfReceived();
  // Noted before the size test, so that PollKey spaces out redraws of the notice too.
  last_present_ = std::chrono::steady_clock::now();
  if (TooSmall()) {
    erase();
    mvaddstr(0, 0, "VELLUMAX needs a window of at least 80 x 25.");
    mvaddstr(1, 0, "Please enlarge this window.");
    ShowCursor(0);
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
  // Painting moves the cursor, so its place is set last; the model counts from 1, curses from 0.
  move(screen.cursor_row - 1, screen.cursor_col - 1);
  ShowCursor(screen.cursor_visible ? (screen.cursor_end - screen.cursor_start > 2 ? 2 : 1) : 0);
  refresh();
}

void TerminalBackend::ShowCursor(int visibility) {
  // The tall (overwrite) cursor is the terminal's "very visible" one. Some terminals (screen,
  // tmux) do not undo a hidden cursor with that capability alone, so it follows the normal one.
  if (visibility == 2 && cursor_ != 2) curs_set(1);
  curs_set(visibility);
  cursor_ = visibility;
}

bool TerminalBackend::TooSmall() {
  return LINES < kScreenRows || COLS < kScreenCols;
}

void TerminalBackend::Beep() {
  beep();
}

}  // namespace vx
