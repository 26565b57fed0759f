// The printer layer: the --printer forms, the port status byte, the file and device printers and
// where their printouts went, a printer that is the print file itself, the text a spooler gets,
// a CUPS queue that does not exist, and libcups missing.
#include "printer/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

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

TEST_F(PrinterFileTest, FinishedPrintoutSaysWhereItWent) {
  dir.Write("lp0", "");
  struct Case {
    std::string where;
    bool send;
    Delivery::To to;
    std::string name;
  };
  const Case cases[] = {
      {"file:" + dir.At("out.txt"), true, Delivery::To::kFile, dir.At("out.txt")},
      {"file:" + dir.At("none.txt"), false, Delivery::To::kNothing, ""},
      {dir.At("lp0"), true, Delivery::To::kDevice, dir.At("lp0")},
      {dir.At("lp0"), false, Delivery::To::kNothing, ""},  // asked, opened, sent nothing
  };
  for (const Case& c : cases) {
    auto p = OpenPrinter(c.where, "T");
    EXPECT_EQ(p->LastDelivery().to, Delivery::To::kNothing) << c.where;
    p->Status();
    if (c.send) p->Write("A\r\n");
    p->Finish();
    const Delivery d = p->LastDelivery();
    EXPECT_EQ(d.to, c.to) << c.where << " " << c.send;
    EXPECT_EQ(d.name, c.name) << c.where << " " << c.send;
    EXPECT_EQ(d.job_id, 0) << c.where;
  }
}

TEST_F(PrinterFileTest, CancelledPrintoutWentNowhere) {
  dir.Write("lp0", "");
  for (const std::string& where : {"file:" + dir.At("out.txt"), dir.At("lp0")}) {
    auto p = OpenPrinter(where, "T");
    p->Write("A\r\n");
    p->Cancel();
    EXPECT_EQ(p->LastDelivery().to, Delivery::To::kNothing) << where;
  }
}

TEST_F(PrinterFileTest, PrinterThatIsThePrintFileItself) {
  dir.Write("S.PRT", "A\r\n");
  dir.Write("OTHER.PRT", "A\r\n");
  std::filesystem::create_hard_link(dir.At("S.PRT"), dir.At("HARD.PRT"));
  std::filesystem::create_symlink(dir.At("S.PRT"), dir.At("LINK.PRT"));
  const std::string s = dir.At("S.PRT");
  struct Case {
    std::string where;
    std::string path;
    bool same;
  };
  const Case cases[] = {
      {"file:" + s, s, true},
      {s, s, true},  // the device-path form
      {"file:" + dir.path() + "/./S.PRT", s, true},
      {"file:" + dir.At("HARD.PRT"), s, true},
      {dir.At("LINK.PRT"), s, true},
      {"file:" + s, dir.At("LINK.PRT"), true},
      {"file:" + dir.At("OTHER.PRT"), s, false},  // equal bytes, another file
      {"file:" + dir.At("NEW.PRT"), s, false},    // to be made
      {"file:" + s, dir.At("MISSING.PRT"), false},
      {"cups", s, false},
      {"cups:" + s, s, false},
      {"", s, false},
  };
  for (const Case& c : cases) {
    // The print file as it is read, by its device and inode; a file that is not there has none.
    struct stat st {};
    const FileId printed = stat(c.path.c_str(), &st) == 0 ? FileId{st.st_dev, st.st_ino} : FileId{};
    EXPECT_EQ(PrinterWritesTo(c.where, printed), c.same) << c.where << " / " << c.path;
  }
  EXPECT_EQ(dir.Read("NEW.PRT"), "<missing>");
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

bool Ready(Printer& p) {
  const unsigned char status = p.Status();
  return (status & kStatusSelected) != 0 && (status & kStatusTimeOut) == 0;
}

TEST(CupsPrinterTest, QueueThatDoesNotExistIsNotReady) {
  auto p = OpenPrinter("cups:vx-no-such-queue-4711", "T");
  EXPECT_FALSE(Ready(*p));
  EXPECT_EQ(p->Trouble(), "CUPS has no queue vx-no-such-queue-4711");
  try {
    p->Write("A\r\n");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 25);
  }
  EXPECT_EQ(p->Trouble(), "CUPS has no queue vx-no-such-queue-4711");
  EXPECT_EQ(p->LastDelivery().to, Delivery::To::kNothing);
}

// libcups is loaded by name when CUPS is first asked; here under names that give no libcups.
class CupsMissingTest : public ::testing::Test {
 protected:
  ~CupsMissingTest() override {
    ResetPrinterCalls();
    ResetHost();
  }
};

TEST_F(CupsMissingTest, CupsPrinterIsNotReadyAndSaysLibcupsIsMissing) {
  struct Case {
    const char* library;
    const char* why;
  };
  const Case cases[] = {
      {"libvx-no-such-library.so.2", "libvx-no-such-library.so.2: cannot open shared object file"},
      {"libc.so.6", "libc.so.6: no function cupsGetNamedDest"},  // a library, but not libcups
  };
  for (const Case& c : cases) {
    PrinterCalls().cups_library = c.library;
    for (const char* where : {"cups", "cups:Office"}) {
      auto p = OpenPrinter(where, "T");
      EXPECT_FALSE(Ready(*p)) << c.library << " " << where;
      EXPECT_THROW(p->Write("A\r\n"), Failure);
      const std::string trouble = p->Trouble();
      EXPECT_EQ(trouble.rfind("libcups is missing (", 0), 0u) << trouble;
      EXPECT_NE(trouble.find(c.why), std::string::npos) << trouble;
      EXPECT_NE(trouble.find("install the package libcups2"), std::string::npos) << trouble;
    }
  }
}

TEST_F(CupsMissingTest, DefaultPrinterWithoutLibcupsTakesLp0OrSaysWhyNot) {
  PrinterCalls().cups_library = "libvx-no-such-library.so.2";
  static bool lp0_there;
  Host().stat = [](const char* path, struct stat* sb) {
    if (std::strcmp(path, "/dev/lp0") != 0) return ::stat(path, sb);
    if (!lp0_there) {
      errno = ENOENT;
      return -1;
    }
    *sb = {};
    sb->st_mode = S_IFCHR | 0660;
    return 0;
  };
  lp0_there = false;
  auto none = OpenPrinter("", "T");
  EXPECT_FALSE(Ready(*none));
  EXPECT_THROW(none->Write("A\r\n"), Failure);
  const std::string trouble = none->Trouble();
  EXPECT_EQ(trouble.rfind("there is no /dev/lp0, and libcups is missing (", 0), 0u) << trouble;

  // With /dev/lp0 there, the default is that device (here it does not open: not ready, and no
  // word about CUPS).
  lp0_there = true;
  Host().open = [](const char* path, int flags, mode_t mode) {
    if (std::strcmp(path, "/dev/lp0") == 0) {
      errno = EACCES;
      return -1;
    }
    return ::open(path, flags, mode);
  };
  auto lp0 = OpenPrinter("", "T");
  EXPECT_NE(lp0->Status() & kStatusTimeOut, 0);
  EXPECT_EQ(lp0->Trouble(), "");
}

}  // namespace
}  // namespace vx
