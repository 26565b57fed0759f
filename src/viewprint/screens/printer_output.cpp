// The printing screen: the READY PRINTER prompt and the printout itself.
#include "viewprint/screens/printer_output.h"

#include "dialogs/error_trap.h"
#include "files/drives.h"
#include "printer/printer.h"
#include "screen/keys.h"
#include "viewprint/print_pages.h"

namespace vx {
namespace {

constexpr int kPromptRow = 7;
constexpr std::string_view kPrompt = " Press <Space-Bar> to continue ";

// The name of the file at the end of a DOS path, which names the printout.
std::string FileNameOf(const std::string& dos_path) {
  const std::size_t cut = dos_path.find_last_of("\\:");
  return cut == std::string::npos ? dos_path : dos_path.substr(cut + 1);
}

// Shows the prompt and waits for the space bar (true) or F10 (false).
bool AskReady(ProgramState& st) {
  Beep(st);
  ClearScreen(st);
  PutText(st, "READY PRINTER", 3, 34);
  PutText(st, "(Position top of page about 1 inch [2.5 cms.] above print head.)", 4, 10);
  ShowBottomMessage(st, " Press <F10> to abort printout. ");
  const int column = CenterColumn(kPrompt);
  PutHighlight(st, kPrompt, kPromptRow, column);
  MoveCursor(st, kPromptRow, column);
  for (;;) {
    const std::string key = st.backend->WaitKey(st.screen);
    if (key == keys::kSpace) return true;
    if (key == keys::kF10) return false;
  }
}

void PrintPages(ProgramState& st, const std::string& dos_path) {
  PrintText(st, std::string(78 - CursorColumn(st) + 1, ' '));
  ByteReader in = OpenForReading(st.drives, dos_path);
  // A printer that is the print file itself cannot take it: it would print it without end.
  if (const std::optional<FileId> printed = in.HostFile();
      printed && PrinterWritesTo(st.options.printer, *printed))
    throw Failure(25);
  std::unique_ptr<Printer> lpt1 = OpenPrinter(st.options.printer, FileNameOf(dos_path));
  PrinterPage page;
  std::string line;
  while (!in.AtEnd()) {
    if (st.backend->PollKey(st.screen) == keys::kF10) break;
    in.ReadLine(line);
    if (SkipsLine(page, line)) continue;
    if (!PrinterReady(*lpt1, 1)) throw Failure(25);
    SendPrintLine(page, *lpt1, line);
  }
  EjectPartialPage(page, *lpt1);
  lpt1->Finish();
}

}  // namespace

void SendToPrinter(ProgramState& st, const std::string& dos_path) {
  for (;;) {
    try {
      if (AskReady(st)) PrintPages(st, dos_path);
      break;
    } catch (const Failure& f) {
      ClearBottomLine(st);
      st.ErrorFile = f.path;
      ReportFailure(st, f);
    }
  }
  ClearScreen(st);
}

}  // namespace vx
