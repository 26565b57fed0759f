// The file prompt of the operations: directory, then name, with the remembered defaults.
#include "dialogs/file_name_entry.h"

#include <algorithm>

#include "fields/field_editor.h"

namespace vx {
namespace {

constexpr int kNameLength = 12;

// The name last accepted for the option and slot; a print file of option 9 is offered under the
// name of its input file.
std::string DefaultName(const ProgramState& st, int slot) {
  if (st.CurrentOption == 9 && slot == 3) {
    std::string name = st.RememberedName[9][1];
    const std::size_t period = name.find('.');
    if (period != std::string::npos) name = name.substr(0, period + 1) + "PRT";
    return name;
  }
  return st.RememberedName[RememberedOptionRow(st)][slot];
}

std::string AskName(ProgramState& st, int slot, int prompt_row, std::string_view name_prompt) {
  std::string offered = DefaultName(st, slot);
  std::string name;
  do {
    MoveCursor(st, prompt_row, 1);
    PrintLine(st, name_prompt);
    ClearMessageRows(st);
    const EditResult edit = EditField(st, offered, kNameLength, st.scheme.MonitorKind);
    if (edit.cancelled) AbortToMenu(st);
    offered = edit.text;  // a refused name is offered again for correction
    name = edit.text;
  } while (!CheckFileName(st, slot, name));

  name = name.substr(0, name.find('.')) + (st.PrintFileMode ? ".PRT" : ".IND");
  st.RememberedName[RememberedOptionRow(st)][slot] = name;
  st.SlotFileName[slot] = name;
  return name;
}

// The fixed first line and the caller's directory prompt; returns the row of the field below.
int PrintDirectoryPrompts(ProgramState& st, int prompt_row, std::string_view directory_prompt) {
  MoveCursor(st, prompt_row, 1);
  PrintText(st, " Enter the drive and subdirectory [ e.g. B:\\AUTHOR\\BOOK ]\r");
  PrintLine(st, directory_prompt);
  return CursorRow(st);
}

}  // namespace

std::string AskDirectoryWithPrompt(ProgramState& st, int slot, int prompt_row,
                                   std::string_view directory_prompt) {
  slot = std::clamp(slot, 1, 3);
  return AskDirectory(st, slot, PrintDirectoryPrompts(st, prompt_row, directory_prompt));
}

std::string AskFileName(ProgramState& st, int slot, int prompt_row,
                        std::string_view directory_prompt, std::string_view name_prompt) {
  slot = std::clamp(slot, 1, 3);
  const int field_row = PrintDirectoryPrompts(st, prompt_row, directory_prompt);
  AskDirectory(st, slot, field_row);
  return AskName(st, slot, field_row + 2, name_prompt);
}

}  // namespace vx
