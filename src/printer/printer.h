// LPT1 on this machine: a CUPS queue, a printer device, or a file, chosen by --printer WHERE.
// A printer answers the status byte of the PC printer service and takes the bytes of one
// printout; nothing is opened or sent before the first question or the first byte.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "files/byte_writer.h"
#include "files/failure.h"

namespace vx {

// Bits of the printer status byte.
constexpr unsigned char kStatusTimeOut = 0x01;
constexpr unsigned char kStatusIoError = 0x08;
constexpr unsigned char kStatusSelected = 0x10;
constexpr unsigned char kStatusOutOfPaper = 0x20;
constexpr unsigned char kStatusAcknowledge = 0x40;
constexpr unsigned char kStatusNotBusy = 0x80;
// What a printer that takes output answers.
constexpr unsigned char kStatusReadyByte = kStatusSelected | kStatusNotBusy;

// Where a finished printout went.
struct Delivery {
  enum class To { kNothing, kCupsQueue, kDevice, kFile };
  To to = To::kNothing;  // kNothing: no printout has been finished with a byte in it
  std::string name;      // the queue, the device path or the file's path
  int job_id = 0;        // the CUPS job
};

class Printer : public ByteSink {
 public:
  // The status byte (bits above). Asking may open the destination; it never sends anything.
  virtual unsigned char Status() = 0;
  // Sends bytes; the first call starts the printout. Failures throw vx::Failure 25 (device
  // fault, destination gone, spooler refused), 27 (out of paper) or, for a printer that is a
  // file, 61 naming the file when its disk is full (the printout is then taken out of it again).
  void Write(std::string_view bytes) override = 0;
  // Ends the printout: every byte delivered and a spooled job handed to the queue. Throws as
  // Write does. A printout to which nothing was sent ends without a job.
  virtual void Finish() = 0;
  // Abandons the printout after a failure: a spooled job is cancelled; bytes already on a device
  // or in a file stay there (unless the file's disk was full). Never throws. Destroying an
  // unfinished printer cancels it.
  virtual void Cancel() = 0;
  // Where the last printout that Finish ended went.
  virtual Delivery LastDelivery() const = 0;
  // What the status byte cannot say about the last time the printer was found not ready or
  // failed, in words for a message: "CUPS has no default destination", "CUPS has no queue NAME",
  // libcups missing. Empty when there is nothing to add.
  virtual std::string Trouble() const { return {}; }
};

// Why `where` is not a printer the command line accepts, or an empty text when it is: "cups",
// "cups:NAME", "file:PATH" or an absolute device path.
std::string PrinterSpecError(std::string_view where);

// The printer `where` names; an empty text is the default: the CUPS default destination when
// there is one, else /dev/lp0 when it exists, else a printer that is never ready. The default is
// looked up when the printer is first asked or used. `title` names a spooled job.
std::unique_ptr<Printer> OpenPrinter(std::string_view where, std::string_view title);

// Whether the printer `where` writes into the file `printed`, the print file as it is read
// (ByteReader::HostFile, so that standard input counts as the file behind it): "file:PATH" or a
// device path that is that very file (the same device and inode, through any name or link).
// Such a printout reads back what it appends and never ends; callers refuse it.
bool PrinterWritesTo(std::string_view where, const FileId& printed);

// The status byte for the status of a parallel port as the LPGETSTATUS ioctl gives it (error and
// acknowledge lines active low).
unsigned char StatusFromLpPort(int lp_status);

// The device calls the printer makes besides those of Host(); tests replace them.
struct PrinterHost {
  // The LPGETSTATUS ioctl: 0 and the port status, or -1 with errno set.
  int (*lp_status)(int fd, int* status);
  // The file name libcups is loaded by, when a printout first goes to CUPS.
  const char* cups_library;
};
PrinterHost& PrinterCalls();
void ResetPrinterCalls();

}  // namespace vx
