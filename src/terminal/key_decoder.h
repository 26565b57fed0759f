// Turning terminal input into the program's key texts. The decoder knows no terminal library: it
// reads input events from a source, and the library's key code numbers reach it as a table.
#pragma once

#include <string>

namespace vx {

// One thing the keyboard delivered: a character, a key code of the terminal library (an arrow,
// a function key ...), or nothing within the short wait.
struct InputEvent {
  enum class Kind { kNothing, kChar, kKeyCode };
  Kind kind = Kind::kNothing;
  int value = 0;  // the character or the key code

  static InputEvent Char(int ch) { return {Kind::kChar, ch}; }
  static InputEvent KeyCode(int code) { return {Kind::kKeyCode, code}; }
  static InputEvent Nothing() { return {}; }
  bool operator==(const InputEvent&) const = default;
};

// Where the decoder reads the events that follow the first one of a key.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // The next event, or nothing when none arrives within a short wait (a few milliseconds, so
  // that keys the terminal sends as one burst are told from keys typed one after the other).
  virtual InputEvent ReadSoon() = 0;
  // Gives back an event read too far: it is the first the next read returns.
  virtual void GiveBack(const InputEvent& event) = 0;
};

// The terminal library's key code numbers for the keys the program knows; -1 where there is none.
struct KeyCodeTable {
  int f0 = -1;  // F1 to F10 are f0 + 1 to f0 + 10
  int home = -1, up = -1, page_up = -1, left = -1, right = -1, end = -1, down = -1, page_down = -1,
      ins = -1, del = -1, backspace = -1, enter = -1;
  // The keypad's corner keys: upper left, upper right, lower left, lower right.
  int keypad_a1 = -1, keypad_a3 = -1, keypad_c1 = -1, keypad_c3 = -1;
  // Ctrl with Left and Right, as the terminal backend bound them at start-up.
  int ctrl_left = -1, ctrl_right = -1;
};

// Decodes the key that starts with `first` (a character or a key code), reading from `more` what
// belongs to it. Returns the key text, or an empty text for input that is no key of the program:
// an unknown key code, a character above 127, a control sequence no key is bound to (taken
// whole, so that its characters are neither typed nor read as Esc).
//   Esc alone is Esc; Esc with 0 or 8 in the same burst is F10 or F8 (Alt+0, Alt+8); anything
//   else in the burst after an Esc is given back, to be the next key.
//   127 and 8 are Backspace; CR and LF are Enter.
std::string DecodeKey(const KeyCodeTable& codes, const InputEvent& first, InputSource& more);

}  // namespace vx
