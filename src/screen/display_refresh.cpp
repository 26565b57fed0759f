// The display brought up to date by long loops that neither wait for nor poll keys.
#include "screen/console.h"

namespace vx {

void RefreshDisplay(Console& c) {
  c.backend->Present(c.screen);
  c.refresh.calls = 0;
  c.refresh.last = {};
}

void RefreshDisplayNowAndThen(Console& c) {
  // A signal ends the run at once, not at the next update of the display: the rest of a run
  // can take less time than the updates are apart, and its output must not be finished then.
  c.backend->StopIfInterrupted();
  if (++c.refresh.calls % 1024 != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - c.refresh.last < std::chrono::milliseconds(100)) return;
  c.refresh.last = now;
  c.backend->Present(c.screen);
}

}  // namespace vx
