/*
 * Empties the per-operation state; remembered directories and names are left alone for later
 * prompts to offer.
 */
#include "dialogs/program_state.h"

namespace vx {

void ProgramState::ClearOperationTables() {
  for (auto& line : LineTable) line.clear();
  for (auto& d : SlotDirectory) d.clear();
  for (auto& n : SlotFileName) n.clear();
  ErrorFile.clear();
  ErrorFileWritten.reset();
  UnfinishedOutput.reset();
}

}  // namespace vx
