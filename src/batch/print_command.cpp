// vellumax print FILE.PRT [--printer WHERE]: the printout of a print file without the prompt.
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "printer/printer.h"
#include "viewprint/print_pages.h"

namespace vx {

int RunPrintCommand(const std::vector<std::string>& args) {
  BatchArgs a = ParseBatchArgs(args, {"printer"});
  if (a.positional.size() != 1) throw UsageError("print wants FILE.PRT");
  const std::string& path = a.positional[0];
  std::string where;
  if (auto it = a.options.find("printer"); it != a.options.end()) {
    where = it->second;
    if (std::string why = PrinterSpecError(where); !why.empty())
      throw UsageError("--printer " + where + ": " + why);
  }

  ByteReader in = OpenHostFile(path);
  std::unique_ptr<Printer> printer = OpenPrinter(where, path);
  ProgressBar bar("printing", FileSize(path), !a.quiet);
  PrinterPage page;
  std::string line;
  try {
    while (in.ReadLine(line, 1u << 20, kErrorLineTooLong)) {
      if (SkipsLine(page, line)) continue;
      if (!PrinterReady(*printer, 1)) throw Failure(25);
      SendPrintLine(page, *printer, line);
      bar.Update(in.Offset());
    }
    EjectPartialPage(page, *printer);
    printer->Finish();
  } catch (...) {
    printer->Cancel();
    throw;
  }
  bar.Finish();
  return kExitDone;
}

}  // namespace vx
