// vellumax print: the line that says where the printout went, a printer that is the print file
// itself, a line too long for a print file, and the line that says why no CUPS queue could take
// the printout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "batch/batch_fixture.h"
#include "files/host_io.h"
#include "printer/printer.h"
#include "support/disk_filling_up.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

// What the printer receives after the last line of a printout: the page is ejected once, at the
// end.
const std::string kFormFeed = "\x0c\r\n";
const std::string kChoose =
    "; choose a printer with --printer cups:NAME (lpstat -e lists the queues), a device path "
    "such as /dev/usb/lp0, or file:PATH.\n";

// What a run in this process gives back: the exit status and the text on standard error.
struct Outcome {
  int status;
  std::string err;
};

// The command runs inside the test process, so the replacements a test makes in Host() and
// PrinterCalls() reach it.
Outcome RunCommand(const std::vector<std::string>& args) {
  testing::internal::CaptureStderr();
  int status = RunBatchCommand(args);
  return {status, testing::internal::GetCapturedStderr()};
}

class PrintCommandTest : public ::testing::Test {
 protected:
  // Those replacements are global. Undoing them in the destructor covers a test that ends early on
  // a failed assertion too.
  ~PrintCommandTest() override {
    ResetPrinterCalls();
    ResetHost();
  }
  test::TempDir dir;
};

TEST_F(PrintCommandTest, SaysWhereThePrintoutWentUnlessQuiet) {
  dir.Write("S.PRT", "A\r\nB\r\n");
  dir.Write("EMPTY.PRT", "\r\n\r\n");
  // An ordinary file serves as the device path. A bare path is reported as "sent", one after file:
  // as "appended".
  dir.Write("lp0", "");
  const std::string s = dir.At("S.PRT"), out = dir.At("out.txt"), lp0 = dir.At("lp0");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"print", s, "--printer", "file:" + out}, "vellumax: appended " + s + " to " + out + ".\n"},
      {{"print", s, "--printer", lp0}, "vellumax: sent " + s + " to " + lp0 + ".\n"},
      {{"print", dir.At("EMPTY.PRT"), "--printer", "file:" + out},
       "vellumax: " + dir.At("EMPTY.PRT") + " has no line to print; nothing was sent.\n"},
      {{"print", s, "--printer", "file:" + out, "--quiet"}, ""},
  };
  for (const Case& c : cases) {
    Outcome o = RunCommand(c.args);
    EXPECT_EQ(o.status, 0) << c.args[1] << " " << c.args[3] << "\n" << o.err;
    EXPECT_EQ(o.err, c.err);
  }
  // Two of the runs print S.PRT here, the first and the quiet one, and the second is added after
  // the first. The empty print file between them adds nothing, not even a form feed.
  EXPECT_EQ(dir.Read("out.txt"), "A\r\nB\r\n" + kFormFeed + "A\r\nB\r\n" + kFormFeed);
  EXPECT_EQ(dir.Read("lp0"), "A\r\nB\r\n" + kFormFeed);
}

TEST_F(PrintCommandTest, RefusesAPrinterThatIsThePrintFileItself) {
  // Big enough that the file printer flushes while the file is still being read.
  std::string text;
  // This makes about 629 KB, well under the 8 MB at which the writes below begin to fail.
  for (int i = 0; i < 20000; ++i) text += "       Line " + std::to_string(i) + " of the index\r\n";
  dir.Write("S.PRT", text);
  // A hard link and a path through ".." name the same file by other texts, so comparing the names
  // would not be enough to find them out.
  std::filesystem::create_hard_link(dir.At("S.PRT"), dir.At("HARD.PRT"));
  const std::string s = dir.At("S.PRT");
  const std::string round_about =
      dir.path() + "/../" + std::filesystem::path(dir.path()).filename().string() + "/S.PRT";
  // Should the refusal fail, the printout would grow the file for ever: the disk fills at 8 MB.
  static std::size_t written;
  Host().write = [](int fd, const void* bytes, size_t n) -> ssize_t {
    // The bytes of a refused write are counted as well, so once the limit is passed further writes
    // fail until the count is set back to 0 for the next case.
    if ((written += n) > (8u << 20)) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, bytes, n);
  };
  for (const std::string& where : {"file:" + s, s, "file:" + dir.At("HARD.PRT"), round_about}) {
    written = 0;
    Outcome o = RunCommand({"print", s, "--printer", where});
    EXPECT_EQ(o.status, 1) << where;
    EXPECT_EQ(o.err, "vellumax: --printer " + where + " is the print file " + s +
                         " itself; a file cannot be printed into itself\n");
    const std::string after = dir.Read("S.PRT");
    EXPECT_EQ(after.size(), text.size()) << where;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts in full.
    EXPECT_TRUE(after == text) << where;
  }
}

// The print file read from standard input is the file behind it, whatever the printer's name for
// it. (A small file: should the refusal fail, it is appended to itself once.)
TEST_F(PrintCommandTest, RefusesAPrinterThatIsThePrintFileOnStandardInput) {
  const std::string text = "       Line 1 of the index\r\n       Line 2\r\n";
  dir.Write("S.PRT", text);
  std::filesystem::create_hard_link(dir.At("S.PRT"), dir.At("HARD.PRT"));
  std::filesystem::create_symlink(dir.At("S.PRT"), dir.At("LINK.PRT"));
  const std::string s = dir.At("S.PRT");
  for (const std::string& where :
       {"file:" + s, s, "file:" + dir.At("HARD.PRT"), dir.At("LINK.PRT")}) {
    for (const char* input : {"-", "/dev/stdin"}) {
      const test::ProcessOutcome p = test::RunProgram({"print", input, "--printer", where}, s);
      EXPECT_EQ(p.ExitCode(), 1) << input << " " << where;
      const std::string shown = std::string(input) == "-" ? "(standard input)" : input;
      EXPECT_EQ(p.err, "vellumax: --printer " + where + " is the print file " + shown +
                           " itself; a file cannot be printed into itself\n");
      EXPECT_EQ(dir.Read("S.PRT"), text) << input << " " << where;
    }
  }
  // Another file on standard input prints.
  dir.Write("OTHER.PRT", text);
  const test::ProcessOutcome p =
      test::RunProgram({"print", "-", "--printer", "file:" + s, "-q"}, dir.At("OTHER.PRT"));
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  EXPECT_EQ(dir.Read("S.PRT"), text + text + kFormFeed);
}

// A disk that fills up part-way through a write, after more than one buffer of the printout has
// gone to the file: the file is cut back to what it held, and the full disk is named.
TEST_F(PrintCommandTest, AFullDiskLeavesThePrinterFileAsItWas) {
  std::string text;
  for (int i = 0; i < 8000; ++i) text += "       Line " + std::to_string(i) + " of the index\r\n";
  dir.Write("S.PRT", text);
  dir.Write("LPT1.TXT", "an earlier printout\r\n");
  test::FillDiskAfter(150000);
  const std::string lpt1 = dir.At("LPT1.TXT");
  Outcome o = RunCommand({"print", dir.At("S.PRT"), "--printer", "file:" + lpt1, "-q"});
  EXPECT_EQ(test::RoomLeftOnDisk(), 0u) << "the disk did not fill up";
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "vellumax: Insufficient disk space for " + lpt1 + "\n  Replace with another disk.\n");
  const std::string after = dir.Read("LPT1.TXT");
  EXPECT_TRUE(after == "an earlier printout\r\n") << after.size() << " bytes";
  EXPECT_TRUE(dir.Read("S.PRT") == text);
}

TEST_F(PrintCommandTest, LineTooLongIsReportedByFileAndLineNumber) {
  // The long line is the fourth because empty lines count, even the first one, which is not sent
  // to the printer. It is one byte over the limit of 1,048,576.
  dir.Write("L.PRT", "\r\nA\r\n\r\n" + std::string((1u << 20) + 1, 'x') + "\r\nB\r\n");
  const std::string l = dir.At("L.PRT");
  Outcome o = RunCommand({"print", l, "--printer", "file:" + dir.At("out.txt")});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "vellumax: line 4 of " + l + " is longer than 1 MB: not a print file\n");
  EXPECT_EQ(dir.Read("out.txt"), "A\r\n\r\n");  // what was sent stays; no page was ejected
}

TEST_F(PrintCommandTest, LineOfExactly1MbIsPrinted) {
  // The limit itself is still allowed, and the CR LF does not count towards it.
  const std::string longest(1u << 20, 'x');
  dir.Write("L.PRT", longest + "\r\n");
  Outcome o = RunCommand({"print", dir.At("L.PRT"), "--printer", "file:" + dir.At("out.txt")});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(dir.Read("out.txt"), longest + "\r\n" + kFormFeed);
}

TEST_F(PrintCommandTest, SaysWhyNoQueueTookThePrintout) {
  dir.Write("S.PRT", "A\r\n");
  const std::string s = dir.At("S.PRT");
  Outcome unknown = RunCommand({"print", s, "--printer", "cups:vx-no-such-queue-4711", "-q"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err,
            "vellumax: Printer not ready.\n  CUPS has no queue vx-no-such-queue-4711" + kChoose);

  // Set after the first run, which needs the real library to get as far as asking for a queue.
  PrinterCalls().cups_library = "libvx-no-such-library.so.2";
  Outcome missing = RunCommand({"print", s, "--printer", "cups"});
  EXPECT_EQ(missing.status, 1);
  // The message is checked in three pieces, since the wording inside the brackets is not fixed
  // here beyond naming the library.
  EXPECT_EQ(missing.err.rfind("vellumax: Printer not ready.\n  libcups is missing (", 0), 0u)
      << missing.err;
  EXPECT_NE(missing.err.find("libvx-no-such-library.so.2"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("); install the package libcups2" + kChoose), std::string::npos)
      << missing.err;
}

}  // namespace
}  // namespace vx
