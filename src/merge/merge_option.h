// Option 8: merge two sorted index files.
#pragma once

#include "shell/program_state.h"

namespace vx {

void RunMergeOption(ProgramState& st);

}  // namespace vx
