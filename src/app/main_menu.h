// The main menu: drawing it, reading a one- or two-digit choice, and running the operation.
#pragma once

#include "dialogs/program_state.h"

namespace vx {

// The program's one loop: draws the menu, runs the chosen operation, and comes back after it
// ends, after F10 or after an error that ended it. Returns when the user chooses 7.
void RunMenuLoop(ProgramState& st);

// Draws the menu (title, fixed texts, menu lines) without clearing the per-operation tables.
void DrawMainMenu(ProgramState& st);

// Reads the choice with the notice for invalid keys: 0 (colour toggle), 7, 8, 9, 10 or 11.
int ReadMenuChoice(ProgramState& st);

}  // namespace vx
