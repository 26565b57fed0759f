// The backend the tests drive: keys come from a script, the screen stays in memory.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/backend.h"

namespace vx {

// Thrown when the program waits for a key and the script has none left: the run ends there and
// the test looks at the screen.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("key script ended") {}
};

class MemoryBackend : public Backend {
 public:
  // Keys delivered when the program waits for a key. Each byte of `text` is one ordinary key.
  void Type(const std::string& text);
  // One key text (for example keys::kF10), delivered when the program waits.
  void Key(const std::string& key);
  // A key already pending: polls see it, and a flush of the keyboard discards it.
  void KeyAhead(const std::string& key);

  void Present(const ScreenModel& screen) override;
  std::string PollKey(const ScreenModel& screen) override;
  std::string WaitKey(const ScreenModel& screen) override;
  void StopIfInterrupted() override {
    if (on_signal_check) on_signal_check();
  }
  void Beep() override { ++beeps; }
  bool HasColor() const override { return color; }

  // Called with the screen each time the program waits for a key, before the key is taken.
  std::function<void(const ScreenModel&)> on_wait;

  int beeps = 0;
  int waits = 0;
  // Called with the screen each time the program brings the display up to date outside of a
  // key wait (a long run showing its progress).
  std::function<void(const ScreenModel&)> on_present;
  int presents = 0;
  // Called each time a long run looks whether a signal has come (between presents); a test
  // throws Interrupted from it to stand for one.
  std::function<void()> on_signal_check;
  bool color = true;
  // Screens seen at each wait, when `record` is set.
  bool record = false;
  std::vector<ScreenModel> seen;

 private:
  struct Scripted {
    std::string key;
    bool ahead;
  };
  std::deque<Scripted> script_;
};

}  // namespace vx
