// Option 9's closing menu: view the print file, print it, or go back to the main menu with F10.
#include <string>

#include "format/screens/format_run.h"
#include "screen/keys.h"
#include "viewprint/screens/printer_output.h"
#include "viewprint/screens/viewer.h"

namespace vx {
namespace {

// Draws the menu with its prompt.
void DrawViewOrPrintMenu(ProgramState& st, bool unlimited, const std::string& name) {
  ClearWorkArea(st, kFormatRunTitle, 9);
  MoveCursor(st, 4, 4);
  PrintLine(st, "V = View  the formatted file, " + name);
  MoveCursor(st, CursorRow(st), 4);
  PrintLine(
      st, (unlimited ? "* = Print the formatted file, " : "P = Print the formatted file, ") + name);
  const int prompt_row = CursorRow(st) + 1;

  ShowExitLegend(st);
  SetScrollRegion(st, 1, 24);
  std::string choices = "P/";
  if (unlimited) {
    PutText(st, "*   Printout not available for infinite line width.", prompt_row + 2, 4);
    choices.clear();
  }
  MoveCursor(st, prompt_row, 4, 1);
  PrintText(st, "Choice (V/" + choices + "<F10>): ");
}

std::string UpperCased(std::string key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return key;
}

}  // namespace

void OfferViewOrPrint(ProgramState& st, const FormatRun& run) {
  const bool unlimited = run.settings.CharsPerLine == kUnlimitedWidth;
  for (;;) {
    DrawViewOrPrintMenu(st, unlimited, run.display_name);
    for (bool redraw = false; !redraw;) {
      // F10 here returns to the menu without "Re-initializing ...", so the key is read as it is.
      const std::string key = UpperCased(st.backend->WaitKey(st.screen));
      if (key == "V") {
        MoveCursor(st, kKeep, kKeep, 0);
        ViewPrintFile(st, run.print_path);
        redraw = true;
        continue;
      }
      if (key == "P") {
        if (!unlimited) {
          MoveCursor(st, kKeep, kKeep, 0);
          SendToPrinter(st, run.print_path);
          redraw = true;
          continue;
        }
        Beep(st);  // refused, and then not recognised either
      }
      if (key == keys::kF10) {
        ReleaseBottomLine(st);
        return;
      }
      Beep(st);
    }
  }
}

}  // namespace vx
