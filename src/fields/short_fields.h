// The short questions of the settings screen, each answered by keystrokes: a choice among named
// options, a number of one or two digits, and the confirmation of the settings.
#pragma once

#include <string>
#include <string_view>

#include "indexfile/text_ops.h"  // NumberText
#include "screen/console.h"

namespace vx {

// The value stands for no limit wherever a width may be unlimited.
constexpr int kUnlimited = 32767;

// The answer of a field: the chosen option or number, or `cancelled` when F10 ended it (the
// value is then the current one, unchanged).
struct FieldAnswer {
  int value = 0;
  bool cancelled = false;
};

// Offers the options of `choices` ("Single/Double/Triple", at most five) by their key letters
// as a highlighted prompt at (row, col) and waits for a key letter, Enter (keeps `current`) or
// F10. The prompt is then replaced by the chosen option's name, or "[unchanged]".
FieldAnswer EditChoiceField(Console& c, int row, int col, std::string_view choices, int current);

// Asks for a number low..high of one or two digits at (row, col); with `zero_allowed` the key 0
// gives kUnlimited. Enter keeps `current`. The answer is shown as "[unchanged]", "Unlimited", or
// `value_template` with every "#" replaced by the number.
FieldAnswer EditNumberField(Console& c, int row, int col, std::string_view value_template, int low,
                            int high, bool zero_allowed, int current);

// Shows the confirmation line on row 25 and returns the key that answered it: keys::kEnter or
// keys::kF10.
std::string AskSettingsConfirmed(Console& c);

}  // namespace vx
