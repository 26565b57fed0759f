// The error box: every message, the space bar, the rows it restores, and the way to the menu.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "app/startup.h"
#include "dialogs/error_trap.h"
#include "files/host_io.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

class ErrorTrapTest : public test::ScreenTest {};

TEST(ErrorMessageTest, EveryCodeHasItsTwoLines) {
  const std::string f = "C:\\BOOK\\MYBOOK.IND";
  struct Case {
    int code;
    std::string line1, line2;
  } cases[] = {
      {25, "Printer not ready.", ""},
      {27, "Printer not ready.", ""},
      {53, "File C:\\BOOK\\MYBOOK.IND not found", ""},
      {61, "Insufficient disk space for C:\\BOOK\\MYBOOK.IND", "Replace with another disk."},
      {67, "Drive not available; or too many files; or", "invalid filename entered."},
      {70, "Disk write-protected.", ""},
      {71, "Disk not ready", ""},
      {72, "Disk Media Error", ""},
      {75, "Drive:\\path is invalid.", ""},
      {76, "Path not found.", ""},
      {200, "Input file is not an old .IND file.", ""},
      {201, "Output file cannot have same name as input file.", ""},
      {221, "Output file cannot have same name as input file.", ""},
      {203, "File not found.", ""},
      {205, "Too many periods in filename.", ""},
      {206, "Print file must bear extension .PRT", ""},
      {207, "Input file must bear extension .IND", ""},
      {208, "Invalid filename", ""},
      {210, "File header (TOC) has been corrupted.  Use your word processor",
       "to correct the header.  Consult the Manual for further directions."},
      {211, "Old version of .IND file.  It must be run through Option 11 in VELLUMAX",
       "and Option 4 in SCRIVO."},
      {212, "File is empty or unsorted.  It cannot be formatted.", "Use Option 4 in SCRIVO."},
      {219, "Excess number of page citations on input record.  Output",
       "file is incomplete.  Cannot continue."},
      {220, "File cannot be merged with itself.", ""},
      {62, "Error code: 62", ""},
      {1234, "Error code: 1234", ""},
  };
  for (const Case& c : cases) {
    auto [l1, l2] = ErrorMessage(c.code, f);
    EXPECT_EQ(l1, c.line1) << c.code;
    EXPECT_EQ(l2, c.line2) << c.code;
  }
}

TEST_F(ErrorTrapTest, BoxOnRowsTwentyOneToTwentyFiveAndRowsRestoredAfterTheSpaceBar) {
  ClearScreen(st);
  for (int r = 1; r <= 25; ++r) PutText(st, "row " + std::to_string(r), r, 1);
  MoveCursor(st, 7, 9, 1);
  st.ErrorCode = 210;
  backend.Type("x");
  backend.Key(keys::kEnter);
  bool ended = Run([&] { ReportError(st); });
  ASSERT_TRUE(ended);  // other keys did not close the box
  EXPECT_EQ(Row(19), "row 19");
  EXPECT_EQ(Row(20), "");
  EXPECT_EQ(
      Row(21), "╓" + std::string() + [] {
        std::string s;
        for (int i = 0; i < 34; ++i) s += "─";
        s += "┤ Error ├";
        for (int i = 0; i < 35; ++i) s += "─";
        return s;
      }() + "╖");
  EXPECT_EQ(Row(22), "║ File header (TOC) has been corrupted.  Use your word processor" +
                         std::string(15, ' ') + "║");
  EXPECT_EQ(Row(23), "║ to correct the header.  Consult the Manual for further directions." +
                         std::string(11, ' ') + "║");
  EXPECT_EQ(Row(24), "║" + std::string(23, ' ') + " Press <Space-Bar> to continue " +
                         std::string(24, ' ') + "║");
  EXPECT_EQ(Text(25, 1, 1), "╙");
  EXPECT_EQ(backend.beeps, 1);

  // Now the space bar: the rows come back, the cursor too, and the operation goes on.
  backend.Type(" ");
  st.ErrorCode = 76;
  ClearScreen(st);
  for (int r = 1; r <= 25; ++r) PutText(st, "row " + std::to_string(r), r, 1);
  MoveCursor(st, 7, 9, 1);
  ended = Run([&] { ReportError(st); });
  EXPECT_FALSE(ended);
  for (int r = 20; r <= 25; ++r) EXPECT_EQ(Row(r), "row " + std::to_string(r));
  EXPECT_EQ(st.screen.cursor_row, 7);
  EXPECT_EQ(st.screen.cursor_col, 9);
  EXPECT_EQ(st.screen.scroll_bottom, 24);
  EXPECT_FALSE(st.AbortAfterReport);
}

TEST_F(ErrorTrapTest, CatchAllAndTwoNineteenEndInReinitializing) {
  for (int code : {62, 219}) {
    MemoryBackend b;
    ProgramState s(b);
    ClearScreen(s);
    s.ErrorCode = code;
    b.Type(" ");
    EXPECT_THROW(ReportError(s), MenuAbort) << code;
    EXPECT_TRUE(s.AbortAfterReport);
    EXPECT_EQ(RowUtf8(s.screen, 10), std::string(30, ' ') + "Re-initializing ...");
  }
}

// Option 10 stands in for an operation: while its prompt waits, the test raises an error or
// presses F10 inside it, as a long loop of a real operation would.
class ErrorInOperationTest : public test::ScreenTest {
 protected:
  // `inside` runs at option 10's prompt; `later` are the keys typed after "10".
  void RunOptionTenWith(const std::function<void()>& inside, const std::string& later = "") {
    st.options.words = "white";
    backend.Type("10" + later);
    bool done = false;
    backend.on_wait = [&](const ScreenModel& s) {
      if (!done && RowUtf8(s, 1).find("SPLIT") != std::string::npos) {
        done = true;
        st.LineTable[1000] = "left over";
        inside();
      }
    };
    backend.record = true;
    EXPECT_TRUE(Run([&] { StartUp(st); }));
    EXPECT_TRUE(done);
  }
};

TEST_F(ErrorInOperationTest, SixtyTwoEndsTheOperationAndBringsAFreshMenu) {
  RunOptionTenWith(
      [&] {
        st.ErrorCode = 62;
        ReportError(st);
      },
      " ");  // the space bar closes the error box
  bool boxed = false;
  for (const auto& s : backend.seen)
    boxed = boxed || RowUtf8(s, 22) == "║ Error code: 62" + std::string(63, ' ') + "║";
  EXPECT_TRUE(boxed);
  EXPECT_EQ(Row(1),
            "═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════");
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
  EXPECT_TRUE(st.LineTable[1000].empty());
  EXPECT_EQ(st.CurrentOption, -1);
}

TEST_F(ErrorInOperationTest, FTenWhilePollingUnderTheLegendReturnsToTheMenu) {
  RunOptionTenWith([&] {
    ShowExitLegend(st);
    backend.KeyAhead(keys::kF10);
    for (int i = 0; i < 3; ++i) PollForExit(st);
    ADD_FAILURE() << "F10 did not leave the operation";
  });
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
  EXPECT_TRUE(st.LineTable[1000].empty());
  EXPECT_FALSE(st.ExitArmed);
  EXPECT_EQ(Row(25), "");
}

// A full disk while writing D:\OUT.PRT, created (or emptied) by the program: the failure as its
// writer throws it.
Failure FullDiskWriting(ProgramState& st, const std::string& contents) {
  ByteWriter w = CreateForWriting(st.drives, "D:\\OUT.PRT");
  w.Write(contents);
  w.Flush();
  Host().write = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  try {
    w.Write("more");
    w.Flush();
  } catch (const Failure& f) {
    ResetHost();
    return f;
  }
  ResetHost();
  ADD_FAILURE() << "the write did not fail";
  return Failure(0);
}

TEST_F(ErrorTrapTest, ReportOfSixtyOneDeletesTheOutputFirst) {
  test::TempDir dir;
  st.drives.Map('D', dir.path());
  const std::string host = dir.At("OUT.PRT");
  const Failure failure = FullDiskWriting(st, "partial");
  ASSERT_EQ(failure.code, 61);
  backend.Type(" ");
  // While the message waits for the space bar the file is already gone, and the box names it.
  bool gone_while_shown = false;
  std::string shown;
  backend.on_wait = [&](const ScreenModel& s) {
    struct stat sb {};
    gone_while_shown = stat(host.c_str(), &sb) != 0;
    shown = RowUtf8(s, 22) + "|" + RowUtf8(s, 23);
  };
  Run([&] { ReportFailure(st, failure); });
  EXPECT_TRUE(gone_while_shown);
  EXPECT_EQ(shown, "║ Insufficient disk space for D:\\OUT.PRT" + std::string(39, ' ') + "║|║ " +
                       "Replace with another disk." + std::string(51, ' ') + "║");
}

// Only the regular file the failed write had made goes: not a file that the name leads to since,
// not a device or a pipe of that name, not a link, and nothing when the failure names no file.
TEST_F(ErrorTrapTest, SixtyOneDeletesNothingButTheFileItsWriteMade) {
  struct Case {
    const char* what;
    std::function<void(const std::string& host)> replace;  // what OUT.PRT becomes after the write
    bool named_by_failure;
  };
  const Case cases[] = {
      {"another file under the name",
       [](const std::string& host) {
         // Made before the old one goes, so that it cannot take over the old one's inode.
         std::FILE* f = std::fopen((host + ".new").c_str(), "w");
         ASSERT_NE(f, nullptr);
         std::fputs("someone else's", f);
         std::fclose(f);
         ASSERT_EQ(rename((host + ".new").c_str(), host.c_str()), 0);
       },
       true},
      {"a pipe",
       [](const std::string& host) {
         ASSERT_EQ(unlink(host.c_str()), 0);
         ASSERT_EQ(mkfifo(host.c_str(), 0644), 0);
       },
       true},
      {"a link to the file",
       [](const std::string& host) {
         ASSERT_EQ(rename(host.c_str(), (host + ".real").c_str()), 0);
         ASSERT_EQ(symlink((host + ".real").c_str(), host.c_str()), 0);
       },
       true},
      {"a failure that names no written file", [](const std::string&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    st.drives.Map('D', dir.path());
    const std::string host = dir.At("OUT.PRT");
    Failure failure = FullDiskWriting(st, "partial");
    if (!c.named_by_failure) failure.written.reset();
    c.replace(host);
    struct stat before {};
    ASSERT_EQ(lstat(host.c_str(), &before), 0);
    backend.Type(" ");
    Run([&] { ReportFailure(st, failure); });
    struct stat after {};
    ASSERT_EQ(lstat(host.c_str(), &after), 0) << "the file was deleted";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
  }
}

// As root a device node can be made in the test's directory: one named as the print file is never
// deleted.
TEST_F(ErrorTrapTest, SixtyOneLeavesADeviceNamedAsTheOutput) {
  test::TempDir dir;
  st.drives.Map('D', dir.path());
  const std::string host = dir.At("OUT.PRT");
  Failure failure = FullDiskWriting(st, "partial");
  ASSERT_EQ(unlink(host.c_str()), 0);
  if (mknod(host.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device nodes can be made here (not root)";
  backend.Type(" ");
  Run([&] { ReportFailure(st, failure); });
  struct stat after {};
  ASSERT_EQ(lstat(host.c_str(), &after), 0) << "the device node was deleted";
  EXPECT_TRUE(S_ISCHR(after.st_mode));
}

}  // namespace
}  // namespace vx
