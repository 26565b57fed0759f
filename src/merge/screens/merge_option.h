// Option 8: merge two sorted index files.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/program_state.h"

namespace vx {

// Option 8 from its first screen to the summary: the three file prompts, the header checks, the
// mismatch screen or the merge with its running counts. An error report starts the option again
// from its first screen, except for the errors that end it (219 and those without a message of
// their own), which return to the menu like F10 and the mismatch screen do.
void RunMergeOption(ProgramState& st);

// How the merge screens show a file: the first three characters of its directory, then, when the
// directory is longer, four small dots and a backslash, then the file name.
std::string MergeDisplayForm(std::string_view directory, std::string_view file_name);

}  // namespace vx
