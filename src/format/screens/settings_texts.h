// The texts of the settings screen and of the summary: the labels, and each setting's value as
// the screens show it.
#pragma once

#include <string>
#include <string_view>

#include "format/format_settings.h"
#include "screen/console.h"

namespace vx {

inline constexpr std::string_view kNotApplicable = "(not applicable)";

// Puts the 18 label lines into LineTable lines 1-18; for a Merged index the first three are
// left out, lines 4-18 move up to 1-15 and lines 16-18 stay empty.
void FillSettingsLabels(Console& c, bool merged);

// "Four lines precede subjects /" or "New page for subjects".
std::string SeparationText(SubjectSeparation separation);
// "65 chars." or "Unlimited".
std::string CharsText(int chars);
// "Single", "Double" or "Triple".
std::string SpacingText(VerticalSpacing spacing);
// "Separate" or "Compact".
std::string InitialsText(InitialsStyle initials);
// "Comma" or "Blankspace".
std::string DividerName(DividerStyle divider);
// "Run-in" or "Aligned".
std::string SubheadingStyleText(SubheadingStyle style);
// "Yes" or "No".
std::string PrefixText(SubheadingPrefix prefix);

}  // namespace vx
