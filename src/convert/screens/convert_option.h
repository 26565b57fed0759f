// Option 11: convert an old index file to the current layout.
#pragma once

#include "dialogs/program_state.h"

namespace vx {

void RunConversionOption(ProgramState& st);

}  // namespace vx
