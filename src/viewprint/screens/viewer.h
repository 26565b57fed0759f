// The print-file viewer: pages through a print file on screen.
#pragma once

#include <string>

#include "dialogs/program_state.h"

namespace vx {

// Shows the print file at the full DOS path `dos_path` 23 lines to a screen, each following
// screen repeating the last two lines of the one before (PgDn or "3"); PgUp or "9" goes back one
// screen. Returns when the user presses F10, also while a screen is being read, with the screen
// cleared, buffer lines 1-25 of the LineTable emptied and the file closed. Uses the screen-save
// buffer for the previous screen. A failure is reported in the viewer's own error trap (the
// bottom line cleared first) and the viewer then starts again at the top of the file; a failure
// before the first screen was shown returns after the report instead.
void ViewPrintFile(ProgramState& st, const std::string& dos_path);

}  // namespace vx
