// The entry: parses the command line, picks the terminal backend and starts the program.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "batch/batch_command.h"
#include "dialogs/error_trap.h"
#include "dialogs/program_state.h"
#include "files/failure.h"
#include "messages/shown_text.h"
#include "terminal/terminal_backend.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && vx::IsBatchCommand(args[0])) return vx::RunBatchCommand(args);
  vx::CommandLine cl = vx::ParseCommandLine(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "vellumax: %s\nTry 'vellumax --help'.\n", vx::ShownText(cl.error).c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(vx::UsageText().c_str(), stdout);
    std::fputs("\n", stdout);
    std::fputs(vx::BatchUsageText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::puts("VELLUMAX Professional 8.02");
    return 0;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("vellumax: the screen program needs a terminal\n", stderr);
    return 2;
  }

  int status = 0;
  std::string fatal;
  try {
    vx::TerminalBackend terminal;
    vx::ProgramState st(terminal);
    for (const auto& [letter, dir] : cl.drives) st.drives.Map(letter, dir);
    st.options.printer = cl.printer;
    st.options.words = vx::JoinWords(cl.words);
    try {
      vx::StartUp(st);
    } catch (const vx::Failure& f) {
      fatal = vx::ErrorMessage(f.code, f.path).first;
      status = 1;
    } catch (const std::exception& e) {
      fatal = e.what();
      status = 1;
    }
  } catch (const vx::Interrupted&) {
    // The terminal is given back; the signal is raised below.
  }
  // A signal ends the program as it would have without the handler that recorded it, also one
  // that came when no key was read any more.
  if (const int sig = vx::TerminalBackend::ReceivedSignal(); sig != 0) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return 128 + sig;
  }
  if (!fatal.empty()) std::fprintf(stderr, "vellumax: %s\n", fatal.c_str());
  return status;
}
