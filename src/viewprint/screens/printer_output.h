// Printer output: the READY PRINTER prompt and the printout of a print file on LPT1.
#pragma once

#include <string>

#include "dialogs/program_state.h"

namespace vx {

// Prints the print file at the full DOS path `dos_path` on LPT1, the printer that
// st.options.printer names (see OpenPrinter). Shows the READY PRINTER prompt; F10 there returns
// without opening anything, the space bar prints the file 54 lines to a page with a form feed
// after each page. F10 while printing stops after the line being sent and ejects the page.
// Returns with the screen cleared and the file and printer closed. A failure (error 25 when the
// printer is not ready before a line) is reported in its own error trap, the bottom line cleared
// first, and the prompt comes back so that the whole file can be printed again. A printer that
// is the print file itself (see PrinterWritesTo) is not ready: error 25 before the first line.
void SendToPrinter(ProgramState& st, const std::string& dos_path);

}  // namespace vx
