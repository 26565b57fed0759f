// Work files of a long run (the runs of a sort): temporary files that have no name while they are
// used, so that nothing of them is left however the program ends, a signal, a failure or a kill.
#pragma once

#include <string>

#include "files/byte_writer.h"

namespace vx {

// Opens a new, empty work file in `directory` for reading and writing, and gives its descriptor.
// Where the file system allows it the file is made without a name (O_TMPFILE); elsewhere it is
// made under a name of its own and unlinked at once, with the cleanup signals held meanwhile, so
// that no handler runs while the name exists. Closing the descriptor frees the file. Failures
// throw a Failure naming `directory` (76 for a missing directory).
int OpenWorkFile(const std::string& directory);

// Copies the whole of the work file `fd` (every byte written to it, from its start) to `out`.
// A failure to read it throws a Failure naming `name`.
void CopyWorkFile(int fd, ByteSink& out, const std::string& name);

}  // namespace vx
