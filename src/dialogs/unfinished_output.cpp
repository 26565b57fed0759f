/*
 * Keeps one record of the output in progress: set once it is created, dropped once closed, used
 * when a signal deletes it.
 */
#include "dialogs/unfinished_output.h"

#include "files/drives.h"

namespace vx {

void StartOutput(ProgramState& st, const ByteWriter& out) {
  st.UnfinishedOutput.reset();
  // Without a file identity nothing is recorded, so nothing is deleted later.
  if (out.File()) st.UnfinishedOutput = WrittenOutput{out.Path(), *out.File()};
}

void FinishOutput(ProgramState& st) {
  st.UnfinishedOutput.reset();
}

void DeleteUnfinishedOutput(ProgramState& st) {
  if (st.UnfinishedOutput)
    DeleteWrittenFile(st.drives, st.UnfinishedOutput->path, st.UnfinishedOutput->file);
  st.UnfinishedOutput.reset();
}

}  // namespace vx
