// Error reports: the framed message on rows 21-25, and the handlers' way of reaching it.
#pragma once

#include <string>
#include <utility>

#include "dialogs/program_state.h"
#include "files/failure.h"
#include "messages/error_messages.h"

namespace vx {

// Reports `ErrorCode`: the framed box, the beep, the space bar, rows 20-25 restored. Ends in
// AbortToMenu for the codes that end the operation (219 and the catch-all). For 61 the file in
// `ErrorFileWritten` is deleted first, when `ErrorFile` still names it.
void ReportError(ProgramState& st);

// What an armed recovery handler does with a failure: records the number (and the file it names,
// with the file a failed write was writing) and reports it. A report of 61 deletes that file.
void ReportFailure(ProgramState& st, const Failure& failure);

}  // namespace vx
