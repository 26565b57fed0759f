// Printer pagination.
#include "viewprint/print_pages.h"

#include <string>

namespace vx {
namespace {

constexpr std::string_view kFormFeed = "\x0c\r\n";

// The feed's own line end is not counted, so the next page starts at 0.
void SendFormFeed(PrinterPage& page, ByteSink& out) {
  out.Write(kFormFeed);
  page.LinesOnPage = 0;
}

}  // namespace

bool PrinterReady(Printer& lpt1, int port) {
  if (port != 1) return false;
  const unsigned char status = lpt1.Status();
  return (status & kStatusSelected) != 0 &&
         (status & (kStatusTimeOut | kStatusIoError | kStatusOutOfPaper)) == 0;
}

// The count stays 0 while lines are skipped, so a whole run of empty lines goes.
bool SkipsLine(const PrinterPage& page, std::string_view line) {
  return page.LinesOnPage == 0 && line.empty();
}

void SendPrintLine(PrinterPage& page, ByteSink& out, std::string_view line) {
  // One write per line, so that a device gets each line whole.
  std::string bytes;
  bytes.reserve(line.size() + 2);
  bytes.append(line);
  bytes.append("\r\n");
  out.Write(bytes);
  // The feed resets the count, so after exactly 54 lines EjectPartialPage adds no second one.
  if (++page.LinesOnPage == kLinesPerPage) SendFormFeed(page, out);
}

void EjectPartialPage(PrinterPage& page, ByteSink& out) {
  if (page.LinesOnPage != 0) SendFormFeed(page, out);
}

}  // namespace vx
