// Error reports: the framed message on rows 21-25, and the handlers' way of reaching it.
#pragma once

#include <string>
#include <utility>

#include "dialogs/program_state.h"
#include "files/failure.h"
#include "messages/error_messages.h"

namespace vx {

// Reports `ErrorCode`: the framed box, the beep, the space bar, rows 20-25 restored. Ends in
// AbortToMenu for the codes that end the operation (219 and the catch-all).
void ReportError(ProgramState& st);

// What an armed recovery handler does with a failure: records the number (and the file it names)
// and reports it.
void ReportFailure(ProgramState& st, const Failure& failure);

}  // namespace vx
