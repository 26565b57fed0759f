// The "Format style - " summary that replaces the settings screen once the settings stand, and
// stays on screen while the print file is written.
#pragma once

#include "format/format_settings.h"
#include "screen/console.h"

namespace vx {

// Clears rows 2-25 (the scrolling region is left at rows 1-24) and lists the settings from row
// 3; the separation only for a Names/Subjects index (file status 2). The cursor is left at the
// label column (16) of the row below the list.
void ShowFormatSummary(Console& c, int file_status, const FormatSettings& settings);

}  // namespace vx
