/*
 * Stores 9 as the current option, then calls ClearWorkArea with its title.
 */
#include "format/format_option.h"

namespace vx {

void RunFormatOption(ProgramState& st) {
  st.CurrentOption = 9;
  ClearWorkArea(st, "Format an oversized .IND file for printing", 9);
}

}  // namespace vx
