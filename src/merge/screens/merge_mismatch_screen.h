// The screen that refuses to merge two files that are unsorted or sorted differently.
#pragma once

#include <string>

#include "dialogs/program_state.h"
#include "merge/merge_compat.h"

namespace vx {

// Draws the two files' status, sort parameters and ignored words side by side, each difference
// marked "*", then waits for the space bar and leaves for the menu (AbortToMenu).
[[noreturn]] void ShowMergeMismatch(ProgramState& st, const MergeCompatibility& compat,
                                    const std::string& form1, const std::string& form2);

}  // namespace vx
