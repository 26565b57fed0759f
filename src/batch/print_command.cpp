// vellumax print FILE.PRT [--printer WHERE]: the printout of a print file without the prompt.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "printer/printer.h"
#include "viewprint/print_pages.h"

namespace vx {
namespace {

// No line of a print file comes near this; a longer one is not a print file's.
constexpr std::size_t kLongestLine = 1u << 20;

constexpr const char* kChoosePrinter =
    "choose a printer with --printer cups:NAME (lpstat -e lists the queues), a device path such "
    "as /dev/usb/lp0, or file:PATH";

// Reads line `number` of the print file.
bool ReadPrintLine(ByteReader& in, std::string& line, unsigned long long number) {
  // Only the failure for a line that is too long is reworded, to name the line and the file;
  // others pass through unchanged.
  try {
    return in.ReadLine(line, kLongestLine, kErrorLineTooLong);
  } catch (const Failure& f) {
    if (f.code != kErrorLineTooLong) throw;
    throw std::runtime_error("line " + std::to_string(number) + " of " + in.Path() +
                             " is longer than 1 MB: not a print file");
  }
}

// The line that says where the printout of `path` went.
std::string DeliveryText(const std::string& path, const Delivery& d) {
  // There is no default case, so a compiler can warn when a new destination is added without its
  // text; kNothing falls to the return at the end.
  switch (d.to) {
    case Delivery::To::kCupsQueue:
      return "sent " + path + " to CUPS queue " + d.name + " (job " + std::to_string(d.job_id) +
             ").";
    case Delivery::To::kDevice:
      return "sent " + path + " to " + d.name + ".";
    case Delivery::To::kFile:
      return "appended " + path + " to " + d.name + ".";
    case Delivery::To::kNothing:
      break;
  }
  return path + " has no line to print; nothing was sent.";
}

}  // namespace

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
  // The file as it is read: standard input is the file behind it.
  if (const std::optional<FileId> printed = in.HostFile();
      printed && PrinterWritesTo(where, *printed)) {
    throw std::runtime_error("--printer " + where + " is the print file " +
                             ShownName(path, "(standard input)") +
                             " itself; a file cannot be printed into itself");
  }
  std::unique_ptr<Printer> printer = OpenPrinter(where, path);
  ProgressBar bar("printing", FileSize(path), !a.quiet);
  PrinterPage page;
  std::string line;
  unsigned long long number = 0;
  try {
    while (ReadPrintLine(in, line, ++number)) {
      if (SkipsLine(page, line)) continue;
      if (!PrinterReady(*printer, 1)) throw Failure(25);
      SendPrintLine(page, *printer, line);
      bar.Update(in.Offset());
    }
    EjectPartialPage(page, *printer);
    printer->Finish();
  } catch (const Failure& f) {
    printer->Cancel();
    const std::string trouble = f.code == 25 ? printer->Trouble() : "";
    if (trouble.empty()) throw;
    bar.Finish();
    PrintError(FailureText(f) + "\n  " + trouble + "; " + kChoosePrinter + ".");
    return kExitRefused;
  } catch (...) {
    printer->Cancel();
    throw;
  }
  bar.Finish();
  if (!a.quiet)
    std::fprintf(stderr, "vellumax: %s\n", DeliveryText(path, printer->LastDelivery()).c_str());
  return kExitDone;
}

}  // namespace vx
