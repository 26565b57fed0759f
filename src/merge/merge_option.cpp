/*
 * Makes 8 the current option and clears the work area.
 */
#include "merge/merge_option.h"

namespace vx {

void RunMergeOption(ProgramState& st) {
  st.CurrentOption = 8;
  ClearWorkArea(st, "Merge two sorted .IND files", 8);
}

}  // namespace vx
