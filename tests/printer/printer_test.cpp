// The printer layer: the --printer forms, the port status byte, the file and device printers,
// the text a spooler gets, and a CUPS queue that does not exist.
#include "printer/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "files/cp437.h"
#include "files/failure.h"
#include "files/host_io.h"
#include "printer/printer_kinds.h"
#include "support/interrupted_calls.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

using test::TempDir;

TEST(PrinterSpecTest, AcceptsTheFourFormsOnly) {
  for (const char* ok : {"cups", "cups:Office_Laser", "file:/tmp/out.txt", "file:out.txt",
                         "/dev/lp0", "/dev/usb/lp0"}) {
    EXPECT_EQ(PrinterSpecError(ok), "") << ok;
  }
  for (const char* bad : {"", "cups:", "file:", "lp0", "dev/lp0", "CUPS", "ipp://host/q"}) {
    EXPECT_NE(PrinterSpecError(bad), "") << bad;
  }
}

TEST(PrinterStatusTest, PortStatusBecomesTheStatusByte) {
  struct Case {
    int port;
    unsigned char status;
  };
  // The port's error line (0x08) and acknowledge line (0x40) are active low; the status byte has
  // them the other way round, and its bits 0-2 come from no line.
  const Case cases[] = {
      {0x98, 0xD0},  // selected, no error, not busy
      {0x18, 0x50},  // selected, no error, busy
      {0x10, 0x58},  // error line low: I/O error
      {0x38, 0x70},  // paper out
      {0x08, 0x40},  // not selected
      {0xDF, 0x90},  // acknowledge low reads as acknowledge; low bits dropped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(int(StatusFromLpPort(c.port)), int(c.status)) << "port " << c.port;
  }
}

class PrinterFileTest : public ::testing::Test {
 protected:
  ~PrinterFileTest() override {
    ResetHost();
    ResetPrinterCalls();
  }
  TempDir dir;
};

TEST_F(PrinterFileTest, FilePrinterAppendsAndOpensNothingBeforeTheFirstByte) {
  dir.Write("out.txt", "before\r\n");
  {
    auto p = OpenPrinter("file:" + dir.At("new.txt"), "T");
    EXPECT_EQ(p->Status(), kStatusReadyByte);
    p->Finish();
  }
  EXPECT_EQ(dir.Read("new.txt"), "<missing>");
  auto p = OpenPrinter("file:" + dir.At("out.txt"), "T");
  p->Write("A\r\n");
  p->Write("\x0c\r\n");
  p->Finish();
  EXPECT_EQ(dir.Read("out.txt"), "before\r\nA\r\n\x0c\r\n");
}

TEST_F(PrinterFileTest, FilePrinterInAMissingDirectoryFailsAsNotReady) {
  auto p = OpenPrinter("file:" + dir.At("nodir/out.txt"), "T");
  try {
    p->Write("A\r\n");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 25);
  }
}

TEST_F(PrinterFileTest, CancelledFilePrinterKeepsWhatWasSent) {
  {
    auto p = OpenPrinter("file:" + dir.At("out.txt"), "T");
    p->Write("A\r\n");
  }  // destroyed unfinished
  EXPECT_EQ(dir.Read("out.txt"), "A\r\n");
}

TEST_F(PrinterFileTest, DevicePrinterNeverCreatesItsDevice) {
  auto p = OpenPrinter(dir.At("lp0"), "T");
  EXPECT_NE(p->Status() & kStatusTimeOut, 0);
  EXPECT_THROW(p->Write("A\r\n"), Failure);
  EXPECT_EQ(dir.Read("lp0"), "<missing>");
}

TEST_F(PrinterFileTest, DevicePrinterAsksThePortOnItsOpenDevice) {
  dir.Write("lp0", "old");
  static int seen_fd;
  seen_fd = -1;
  PrinterCalls().lp_status = [](int fd, int* status) {
    seen_fd = fd;
    *status = 0x38;
    return 0;
  };
  auto p = OpenPrinter(dir.At("lp0"), "T");
  EXPECT_EQ(int(p->Status()), 0x70);
  EXPECT_GE(seen_fd, 0);
  p->Write("A\r\n");  // the status does not stop a write: the caller asks first
  p->Finish();
  EXPECT_EQ(dir.Read("lp0"), "oldA\r\n");  // appended, never emptied
}

TEST_F(PrinterFileTest, DeviceWriteFailuresBecomePrinterErrors) {
  dir.Write("lp0", "");
  struct Case {
    int err;
    int code;
  };
  static int fail_with;
  for (const Case c : {Case{ENOSPC, 27}, Case{EIO, 25}, Case{ENODEV, 25}}) {
    fail_with = c.err;
    Host().write = [](int, const void*, size_t) -> ssize_t {
      errno = fail_with;
      return -1;
    };
    auto p = OpenPrinter(dir.At("lp0"), "T");
    try {
      p->Write("A\r\n");
      ADD_FAILURE() << "no failure for errno " << c.err;
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, c.code) << "errno " << c.err;
    }
    ResetHost();
  }
}

// A signal that interrupts the opening, a write or the port status question is no printer error:
// the call is made again.
TEST_F(PrinterFileTest, InterruptedCallsAreMadeAgain) {
  dir.Write("lp0", "");
  for (const std::string& where : {"file:" + dir.At("out.txt"), dir.At("lp0")}) {
    test::InterruptHostCalls({.open = 2, .write = 2});
    auto p = OpenPrinter(where, "T");
    p->Write("A\r\n");
    p->Finish();
    EXPECT_EQ(test::PendingInterruptions(), test::Interruptions{}) << where << ": not interrupted";
    ResetHost();
  }
  EXPECT_EQ(dir.Read("out.txt"), "A\r\n");
  EXPECT_EQ(dir.Read("lp0"), "A\r\n");

  static int interruptions;
  interruptions = 2;
  PrinterCalls().lp_status = [](int, int* status) {
    if (interruptions > 0) {
      --interruptions;
      errno = EINTR;
      return -1;
    }
    *status = 0x38;  // paper out
    return 0;
  };
  auto p = OpenPrinter(dir.At("lp0"), "T");
  EXPECT_EQ(int(p->Status()), 0x70);
  EXPECT_EQ(interruptions, 0);
}

TEST(SpoolerTextTest, KeepsTheLowHalfAndGivesTheUpperHalfAsUtf8) {
  EXPECT_EQ(TextForSpooler("Index\x0c\r\n\t~"), "Index\x0c\r\n\t~");
  EXPECT_EQ(TextForSpooler("caf\x82"), "café");
  EXPECT_EQ(TextForSpooler("\xCD\xB3\xE1"), "═│ß");
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(TextForSpooler(byte), Cp437ToUtf8(byte)) << "byte " << b;
  }
}

TEST(CupsPrinterTest, QueueThatDoesNotExistIsNotReady) {
  auto p = OpenPrinter("cups:vx-no-such-queue-4711", "T");
  EXPECT_FALSE((p->Status() & kStatusSelected) != 0 && (p->Status() & kStatusTimeOut) == 0);
  try {
    p->Write("A\r\n");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 25);
  }
}

}  // namespace
}  // namespace vx
