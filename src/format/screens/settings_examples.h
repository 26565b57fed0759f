// The "Examples -" box of the settings screen: a framed box over the left part of the settings
// frame that illustrates the setting being asked.
#pragma once

#include <array>
#include <string>

#include "screen/console.h"

namespace vx {

// The five groups of seven lines: 1 turnover and indent, 2 initials, 3 divider, 4 subheading
// style, 5 prefix.
const std::array<std::string, 7>& ExampleGroup(int group);

// Whether the area under the box has been saved, once per dialog.
struct ExamplesBox {
  bool saved = false;
};

// Shows the box with the lines of `group`. The first call of a dialog saves the area under the
// box into the screen-save buffer; later calls draw over the box.
void ShowExamples(Console& c, ExamplesBox& box, int group);

// Puts the saved area back; the saved copy stays valid. Nothing happens before the first show.
void RestoreExamplesArea(Console& c, const ExamplesBox& box);

}  // namespace vx
