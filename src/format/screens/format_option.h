// Option 9: format a sorted index file for printing.
#pragma once

#include "dialogs/program_state.h"

namespace vx {

void RunFormatOption(ProgramState& st);

}  // namespace vx
