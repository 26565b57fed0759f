// The file prompts of the operations: the drive and directory, then the file name, each in the
// field editor, checked and remembered per option and slot; the notices and questions around
// them.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/program_state.h"

namespace vx {

// The row of the remembered entries for the running option (8-11); a run under any other option
// keeps its own row 0.
inline int RememberedOptionRow(const ProgramState& st) {
  return st.CurrentOption >= 8 && st.CurrentOption <= 11 ? st.CurrentOption : 0;
}

// Asks for the drive and directory, then the file name, of the slot's file (1-3) under
// `CurrentOption`. The prompts start at (prompt_row, 1): the fixed drive-and-directory line,
// then `directory_prompt` on the next row (the caller's own words only), then the directory
// field; two rows below it `name_prompt` and the name field. Sets SlotDirectory and
// SlotFileName of the slot and the remembered entries. Returns the accepted name with the
// extension of the file kind (".PRT" while PrintFileMode is set, else ".IND"). Input files must
// exist; output files (slot 3, and slot 2 under option 11) are not looked for. F10 in either
// field leaves for the menu (AbortToMenu).
std::string AskFileName(ProgramState& st, int slot, int prompt_row,
                        std::string_view directory_prompt, std::string_view name_prompt);

// The directory question alone, on `field_row`: sets SlotDirectory [slot] and the remembered
// directory, and returns the accepted directory (ending in "\").
std::string AskDirectory(ProgramState& st, int slot, int field_row);

// The first half of AskFileName alone: the fixed drive-and-directory line at (prompt_row, 1),
// `directory_prompt` on the next row, and the directory field below them; for files whose names
// the operation gives itself (the parts of option 10). Returns the accepted directory.
std::string AskDirectoryWithPrompt(ProgramState& st, int slot, int prompt_row,
                                   std::string_view directory_prompt);

// Every run of "\" made one.
std::string CollapseBackslashes(std::string_view text);

// A letter, ":" and "\", then components of at most 8 characters, each optionally followed by a
// period and at most 3 more.
bool IsValidDirectorySyntax(std::string_view directory);

// Whether the directory exists; any failure other than a missing file is reported.
bool CheckDirectoryExists(ProgramState& st, const std::string& directory);

// Checks a typed file name for the slot; a refused name is reported and emptied, and false is
// returned. The name may lack its extension; an input file must exist in the slot's remembered
// directory.
bool CheckFileName(ProgramState& st, int slot, std::string& name);

enum class ExtensionRule { kInput, kPrint };

// The notice of the extension rule, centred on the cursor's row.
void ShowExtensionRule(ProgramState& st, ExtensionRule kind);

// From `row` down, the accepted file in place of its prompt: the caption (" Path and filename of
// input file -"), then the full path between the pointers ► and ◄.
void ShowChosenFile(ProgramState& st, int row, std::string_view caption, const std::string& path);

// Warns that a file of the output name will be overwritten, then AskProceedOrCancel.
void ConfirmOverwrite(ProgramState& st, std::string_view output_name);

// The Enter-or-F10 notice on the cursor's row: returns on Enter, leaves for the menu on F10.
void AskProceedOrCancel(Console& c);

// Blanks rows 21-23 in the attribute of cell (21, 1); the cursor stays.
void ClearMessageRows(Console& c);

}  // namespace vx
