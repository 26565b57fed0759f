// The terminal backend: draws the screen model through ncursesw and turns terminal keys into
// the program's key texts.
#pragma once

#include <chrono>
#include <string>

#include "screen/backend.h"

namespace vx {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal (UTF-8 locale, raw keys, no echo) and installs signal handlers that
  // give it back on SIGTERM, SIGHUP and SIGINT.
  TerminalBackend();
  // Gives the terminal back in its normal state.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenModel& screen) override;
  std::string PollKey(const ScreenModel& screen) override;
  std::string WaitKey(const ScreenModel& screen) override;
  void Beep() override;
  bool HasColor() const override { return color_; }

 private:
  // One key from the terminal, or an empty text: `wait` blocks until a key arrives.
  std::string ReadKey(const ScreenModel& screen, bool wait);
  int AttrFor(unsigned char attr, bool blinking, short& pair);

  bool color_ = false;
  bool exact16_ = false;
  std::chrono::steady_clock::time_point last_present_{};
};

}  // namespace vx
