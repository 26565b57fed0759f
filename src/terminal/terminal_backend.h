// The terminal backend: draws the screen model through ncursesw and turns terminal keys into
// the program's key texts.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <utility>

#include "screen/backend.h"
#include "terminal/key_decoder.h"
#include "terminal/signal_recorder.h"

namespace vx {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal (UTF-8 locale, raw keys, no echo). SIGTERM, SIGHUP and SIGINT are
  // recorded from then on, and Present, PollKey, WaitKey and StopIfInterrupted end the program's
  // work on them by throwing Interrupted.
  TerminalBackend();
  // Gives the terminal back in its normal state, and the signals their former handlers.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenModel& screen) override;
  std::string PollKey(const ScreenModel& screen) override;
  std::string WaitKey(const ScreenModel& screen) override;
  void StopIfInterrupted() override { SignalRecorder::ThrowIfReceived(); }
  void Beep() override;
  bool HasColor() const override { return color_; }
  // The signal that came to end the program, or 0: for the entry, which ends by it.
  static int ReceivedSignal() { return SignalRecorder::Received(); }

 private:
  // The terminal library's codes for the keys the program knows, binding Ctrl+Left and
  // Ctrl+Right where the terminal description leaves them out.
  static KeyCodeTable BindKeyCodes();
  // One key from the terminal, or an empty text: `wait` blocks until a key arrives.
  std::string ReadKey(const ScreenModel& screen, bool wait);
  int AttrFor(unsigned char attr, bool blinking, short& pair);
  // Hidden (0), normal (1) or tall (2).
  void ShowCursor(int visibility);
  // Whether the window is smaller than the screen, so that only the notice shows.
  static bool TooSmall();

  SignalRecorder signals_;  // first, so that the terminal library leaves these signals alone
  KeyCodeTable key_codes_;
  bool color_ = false;
  bool exact16_ = false;
  std::map<std::pair<short, short>, short> pairs_;  // foreground and background to colour pair
  short next_pair_ = 1;
  int cursor_ = -1;  // the visibility last set
  std::chrono::steady_clock::time_point last_present_{};
};

}  // namespace vx
