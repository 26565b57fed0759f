// Option 10: split an oversized index file into parts that option 8 merges back.
#pragma once

#include "dialogs/program_state.h"

namespace vx {

// Option 10 from its first screen to the table of the parts: the input file and the directory of
// the parts, the overwrite warning, the header check, how to cut, the running counts, the
// summary. An error report starts the option again from its first screen (except for the errors
// that end it); a failure while the parts are written removes the parts written, so that a split
// leaves all its parts or none.
void RunSplitOption(ProgramState& st);

}  // namespace vx
