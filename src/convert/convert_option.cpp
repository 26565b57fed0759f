/*
 * Makes option 11 current, then calls ClearWorkArea with its title.
 */
#include "convert/convert_option.h"

namespace vx {

void RunConversionOption(ProgramState& st) {
  st.CurrentOption = 11;
  ClearWorkArea(st, "Convert an old .IND file", 11);
}

}  // namespace vx
