// Test-only entry: runs the print-file viewer on the terminal for a host file, until F10.
//   view_tool FILE
// The file's directory is drive C:, so its name must fit 8.3.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "dialogs/program_state.h"
#include "files/failure.h"
#include "terminal/terminal_backend.h"
#include "viewprint/screens/viewer.h"

int main(int argc, char** argv) {
  if (argc != 2 || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("usage: view_tool FILE (on a terminal)\n", stderr);
    return 2;
  }
  const std::string file = argv[1];
  const std::size_t slash = file.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : file.substr(0, slash);
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  int status = 0;
  try {
    vx::TerminalBackend terminal;
    vx::ProgramState st(terminal);
    st.drives.Map('C', dir);
    try {
      vx::ViewPrintFile(st, "C:\\" + name);
    } catch (const vx::MenuAbort&) {
      status = 1;
    }
  } catch (const vx::Interrupted& interrupted) {
    std::signal(interrupted.signal, SIG_DFL);
    std::raise(interrupted.signal);
    status = 128 + interrupted.signal;
  }
  return status;
}
