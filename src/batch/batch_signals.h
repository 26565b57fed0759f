// The commands' answer to being stopped: on SIGHUP, SIGINT, SIGPIPE or SIGTERM the temporary file
// of an unfinished output is removed and the command dies of the signal as it would have (a shell
// sees the status 128 + the signal).
#pragma once

namespace vx {

// Installs the handlers, except for a signal that was ignored when the command started (as under
// nohup), which stays ignored.
void RemoveTemporaryOutputsOnSignals();

}  // namespace vx
