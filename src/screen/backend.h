// A backend presents the screen model and delivers keys: the terminal, or memory for tests.
#pragma once

#include <string>

#include "screen/screen_model.h"

namespace vx {

// Thrown by a backend when a signal (SIGTERM, SIGHUP, SIGINT) asks the program to end. It is
// caught by the entry once the terminal is given back, which then ends by that signal.
struct Interrupted {
  int signal;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Brings what the user sees up to date with the model. Present, PollKey and WaitKey throw
  // Interrupted when a signal has come to end the program.
  virtual void Present(const ScreenModel& screen) = 0;
  // A key that is already pending, or an empty text when none is (never waits).
  virtual std::string PollKey(const ScreenModel& screen) = 0;
  // Waits for the next key.
  virtual std::string WaitKey(const ScreenModel& screen) = 0;
  // Throws Interrupted when a signal has come to end the program; cheap enough for a long run to
  // call on every record, between the updates of the display.
  virtual void StopIfInterrupted() {}
  // Rings the bell.
  virtual void Beep() = 0;
  // Whether the display shows colours (false counts as the monochrome adapter).
  virtual bool HasColor() const = 0;
};

}  // namespace vx
