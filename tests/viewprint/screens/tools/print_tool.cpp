// Test-only entry: prints a host file through the printing screen on the memory backend, with a
// scripted keyboard, and writes the screen seen at every wait for a key to standard output.
//   print_tool [--printer WHERE] [--keys KEYS] FILE
// Each character of KEYS is one key ('~' stands for F10); the default is one space bar. The
// file's directory is drive C:, so its name must fit 8.3.
#include <cstdio>
#include <string>

#include "dialogs/program_state.h"
#include "printer/printer.h"
#include "screen/keys.h"
#include "screen/memory_backend.h"
#include "viewprint/screens/printer_output.h"

int main(int argc, char** argv) {
  std::string printer;
  std::string keys = " ";
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--printer" && i + 1 < argc) {
      printer = argv[++i];
    } else if (a == "--keys" && i + 1 < argc) {
      keys = argv[++i];
    } else {
      file = a;
    }
  }
  if (file.empty() || (!printer.empty() && !vx::PrinterSpecError(printer).empty())) {
    std::fputs("usage: print_tool [--printer WHERE] [--keys KEYS] FILE\n", stderr);
    return 2;
  }
  const std::size_t slash = file.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : file.substr(0, slash);
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);

  vx::MemoryBackend backend;
  for (char k : keys) {
    if (k == '~') {
      backend.Key(vx::keys::kF10);
    } else {
      backend.Type(std::string(1, k));
    }
  }
  int waits = 0;
  backend.on_wait = [&](const vx::ScreenModel& screen) {
    std::printf("=== wait %d ===\n%s", ++waits, vx::ScreenDump(screen).c_str());
    std::fflush(stdout);
  };
  vx::ProgramState st(backend);
  st.drives.Map('C', dir);
  st.options.printer = printer;
  try {
    vx::SendToPrinter(st, "C:\\" + name);
    std::puts("=== returned ===");
  } catch (const vx::ScriptEnded&) {
    std::puts("=== keys ended ===");
  } catch (const vx::MenuAbort&) {
    std::puts("=== back to the menu ===");
  }
  std::fputs(vx::ScreenDump(st.screen).c_str(), stdout);
  return 0;
}
