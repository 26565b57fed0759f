// The notices around the file prompts: the extension rule, the overwrite warning, the
// proceed-or-cancel question, and the clearing of the message rows.
#include "dialogs/file_name_entry.h"
#include "screen/keys.h"

namespace vx {

void ShowExtensionRule(ProgramState& st, ExtensionRule kind) {
  if (kind == ExtensionRule::kPrint) {
    ShowNotice(st, "Print file must bear the extension .PRT");
  } else if (st.CurrentOption == 9) {
    ShowNotice(st, "Input file must bear the extension .IND");
  } else if (st.CurrentOption == 8 || st.CurrentOption == 11) {
    ShowNotice(st, "All input/output files must bear the extension .IND");
  } else {
    ShowNotice(st, "All input files must bear the extension .IND");
  }
}

void ShowChosenFile(ProgramState& st, int row, std::string_view caption, const std::string& path) {
  ClearFromRow(st, row);
  PrintLine(st, caption);
  PrintLine(st, "\x10" + path + "\x11");
}

void ConfirmOverwrite(ProgramState& st, std::string_view output_name) {
  PutText(st, std::string(80, ' '), 25, 1);
  PrintLine(st,
            " WARNING: If there already is a file named `" + std::string(output_name) + "' in the");
  PrintLine(st, "          designated subdirectory, it will be overwritten!");
  PrintLine(st, "");
  AskProceedOrCancel(st);
}

void AskProceedOrCancel(Console& c) {
  ShowNotice(c, " Press <Enter> to proceed; <F10> to cancel. ");
  // Keys typed before the warning was shown must not answer it.
  FlushKeyboard(c);
  while (true) {
    const std::string key = WaitKey(c);
    if (key == keys::kEnter) return;
    if (key == keys::kF10) AbortToMenu(c);
  }
}

void ClearMessageRows(Console& c) {
  ScrollRect(c, 21, 1, 23, 80, 0);
}

}  // namespace vx
