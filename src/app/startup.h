// Start-up: the colour scheme, the monitor question, and the menu loop the program lives in.
#pragma once

#include "dialogs/program_state.h"

namespace vx {

// Prepares the screen, chooses the colour scheme and runs the main menu until the user leaves
// with 7. A failure while no handler is armed leaves as a vx::Failure (fatal to the caller).
void StartUp(ProgramState& st);

// The colour scheme from the command-line words, the display and, when needed, the question.
void ChooseColorScheme(ProgramState& st);

// The monitor question: 2 for a full-colour monitor, 0 for a monochrome one.
int AskMonitorType(ProgramState& st);

// Swaps the colours and the two attributes, and sets the console colours.
void ToggleColorScheme(ProgramState& st);

}  // namespace vx
