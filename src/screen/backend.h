// A backend presents the screen model and delivers keys: the terminal, or memory for tests.
#pragma once

#include <string>

#include "screen/screen_model.h"

namespace vx {

class Backend {
 public:
  virtual ~Backend() = default;
  // Brings what the user sees up to date with the model.
  virtual void Present(const ScreenModel& screen) = 0;
  // A key that is already pending, or an empty text when none is (never waits).
  virtual std::string PollKey(const ScreenModel& screen) = 0;
  // Waits for the next key.
  virtual std::string WaitKey(const ScreenModel& screen) = 0;
  // Rings the bell.
  virtual void Beep() = 0;
  // Whether the display shows colours (false counts as the monochrome adapter).
  virtual bool HasColor() const = 0;
};

}  // namespace vx
