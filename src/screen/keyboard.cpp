// Reading keys: waiting, flushing type-ahead, polling for F10, and the way back to the menu.
#include "screen/console.h"
#include "screen/keys.h"

namespace vx {

std::string WaitKey(Console& c) {
  std::string key = c.backend->WaitKey(c.screen);
  // An armed F10 leaves by exception and is never returned; unarmed, it is an ordinary key.
  if (key == keys::kF10 && c.ExitArmed) AbortToMenu(c);
  return key;
}

void FlushKeyboard(Console& c) {
  while (!c.backend->PollKey(c.screen).empty()) {
  }
}

void PollForExit(Console& c) {
  if (!c.ExitArmed) return;
  // This takes the pending key, so anything but F10 is lost.
  std::string key = c.backend->PollKey(c.screen);
  if (key == keys::kF10) AbortToMenu(c);
}

void WaitForSpaceBar(Console& c) {
  int row = c.screen.cursor_row;
  PutHighlight(c, " Press <Space-Bar> to continue ", row, 25);
  // Drops type-ahead, so that an earlier space cannot answer the prompt.
  FlushKeyboard(c);
  // Asks the backend directly, so F10 does not abort here.
  while (c.backend->WaitKey(c.screen) != " ") {
  }
  PutText(c, std::string(40, ' '), row, 25);
  MoveCursor(c, row, 1);
}

void AbortToMenu(Console& c) {
  ClearScreen(c);
  c.ExitArmed = false;
  PutText(c, "Re-initializing ...", 10, 31);
  throw MenuAbort{};
}

}  // namespace vx
