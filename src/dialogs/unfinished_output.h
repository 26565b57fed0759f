// The output an option has created or emptied and not yet closed complete, and what a signal that
// ends the program meanwhile does with it.
#pragma once

#include "dialogs/program_state.h"
#include "files/byte_writer.h"

namespace vx {

// The option has just created or emptied `out`: it is unfinished until FinishOutput.
void StartOutput(ProgramState& st, const ByteWriter& out);
// The output is closed complete: it stays, whatever comes.
void FinishOutput(ProgramState& st);
// A signal ends the program: the unfinished output goes as after a full disk, that is only while
// its name still leads to the regular file the option made (never a device, a link or a file put
// there since). Never throws.
void DeleteUnfinishedOutput(ProgramState& st);

}  // namespace vx
