// The texts of the settings screen and of the summary: the labels, and each setting's value as
// the screens show it.
#pragma once

#include <string>
#include <string_view>

#include "screen/console.h"

namespace vx {

inline constexpr std::string_view kNotApplicable = "(not applicable)";

// Puts the 18 label lines into LineTable lines 1-18; for a Merged index the first three are
// left out, lines 4-18 move up to 1-15 and lines 16-18 stay empty.
void FillSettingsLabels(Console& c, bool merged);

// "Four lines precede subjects /" (1) or "New page for subjects".
std::string SeparationText(int separation);
// "65 chars." or "Unlimited".
std::string CharsText(int chars);
// "Single", "Double" or "Triple".
std::string SpacingText(int spacing);
// "Separate" (1) or "Compact".
std::string InitialsText(int initials);
// "Comma" (1) or "Blankspace".
std::string DividerName(int divider);
// "Run-in" (1) or "Aligned".
std::string SubheadingStyleText(int style);

}  // namespace vx
