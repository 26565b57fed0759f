// The settings screen of option 9: the layout settings shown in a frame, accepted as they are or
// changed one by one with a live examples box, then confirmed and summed up.
#pragma once

#include "format/format_settings.h"
#include "screen/console.h"

namespace vx {

// Shows `settings` for an index of `file_status` (1 Merged, 2 Names/Subjects) and lets the user
// accept or change them. Before the call the work area is clear under the option's title bar and
// row 3 holds the question's text from column 4.
// `breaks` is set from the file status in every case. Returns true when the user ended the
// dialog with F10: `settings` are then unchanged. Otherwise the settings are committed (or
// accepted as shown), the summary is on screen, and the cursor stands at column 16 of the row
// below it.
bool EditFormatSettings(Console& c, int file_status, FormatSettings& settings,
                        SubjectBreakState& breaks);

}  // namespace vx
