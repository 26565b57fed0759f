/*
 * Plays a key script to the program: keys are queued in order, and waits and polls both take them
 * from the front of the one queue.
 */
#include "screen/memory_backend.h"

namespace vx {

void MemoryBackend::Type(const std::string& text) {
  for (char c : text) script_.push_back({std::string(1, c), false});
}

void MemoryBackend::Key(const std::string& key) {
  script_.push_back({key, false});
}

void MemoryBackend::KeyAhead(const std::string& key) {
  script_.push_back({key, true});
}

void MemoryBackend::Present(const ScreenModel& screen) {
  ++presents;
  if (on_present) on_present(screen);
}

std::string MemoryBackend::PollKey(const ScreenModel&) {
  // A key not marked ahead blocks polling even when pending keys stand behind it, which keeps the
  // script's order.
  if (script_.empty() || !script_.front().ahead) return {};
  std::string k = script_.front().key;
  script_.pop_front();
  return k;
}

std::string MemoryBackend::WaitKey(const ScreenModel& screen) {
  ++waits;
  if (record) seen.push_back(screen);
  if (on_wait) on_wait(screen);
  if (script_.empty()) throw ScriptEnded();
  std::string k = script_.front().key;
  script_.pop_front();
  return k;
}

}  // namespace vx
