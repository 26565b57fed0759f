// The confirmation line of the settings screen.
#include "fields/short_fields.h"
#include "screen/keys.h"

namespace vx {

// Sets the centred question into 80 blanks, so that the whole of row 25 is overwritten, then
// ignores every key until Enter or F10 arrives.
std::string AskSettingsConfirmed(Console& c) {
  const std::string_view text = "If these settings are correct, press <Enter>; otherwise <F10>.";
  std::string line(80, ' ');
  line.replace(static_cast<std::size_t>(CenterColumn(text) - 1), text.size(), text);
  PutHighlight(c, line, 25, 1);
  while (true) {
    std::string key = c.backend->WaitKey(c.screen);
    if (key == keys::kEnter || key == keys::kF10) return key;
  }
}

}  // namespace vx
