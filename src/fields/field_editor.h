// The one-line field editor for drive, directory and file names, and its F8 help window.
#pragma once

#include <string>
#include <string_view>

#include "screen/console.h"

namespace vx {

// How an edit ended: the text when Enter ended it; empty with `cancelled` set when F10 did.
struct EditResult {
  std::string text;
  bool cancelled = false;
};

// Edits a text of at most `max_length` characters (1-78) on the cursor's row: the field runs
// from the pointer in column 1 to the pointer in column max_length + 2. Letters are upper-cased,
// a blank becomes "_" and "/" becomes "\"; only characters of DOS names are taken (".", "\" and
// ":" only in fields longer than 8). Ins switches insert and overwrite; `monitor_kind` chooses
// the overwrite cursor. The bottom line shows the F8 and F10 legends while the edit runs and is
// released at its end. F10 ends the edit as cancelled; it never leaves for the menu by itself.
EditResult EditField(Console& c, std::string_view initial, int max_length, int monitor_kind);

// The help window over rows 6-19, columns 36-77, in the alert colours; it stays until F10 and
// then gives back the screen underneath and the bottom legend.
void ShowEditKeysHelp(Console& c);

}  // namespace vx
