// DOS paths on the host: resolution of each component, the failures and their numbers, the
// probe and the directory search, and the same file reached through two drive letters.
#include "files/drives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/failure.h"
#include "files/host_io.h"
#include "support/interrupted_calls.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// The bytes of a file read through the program's reader, or "error N".
std::string ReadOutcome(const Drives& drives, const std::string& dos_path) {
  // A Failure becomes text, so that a table can hold contents and error numbers in one expected
  // column. Opening and reading are both inside the try, since either may fail.
  try {
    ByteReader r = OpenForReading(drives, dos_path);
    std::string bytes;
    // Get returns a negative number at the end, so c must stay an int until that test is done; a
    // char could not tell the end from a byte.
    for (int c = r.Get(); c >= 0; c = r.Get()) bytes.push_back(static_cast<char>(c));
    return bytes;
  } catch (const Failure& f) {
    return "error " + std::to_string(f.code);
  }
}

// Writes "new" to a file and closes it: "ok" or "error N".
std::string WriteOutcome(const Drives& drives, const std::string& dos_path) {
  // Close is called inside the try so that a failure reported only when the file is closed also
  // ends up as "error N".
  try {
    ByteWriter w = CreateForWriting(drives, dos_path);
    w.Write("new");
    w.Close();
    return "ok";
  } catch (const Failure& f) {
    return "error " + std::to_string(f.code);
  }
}

std::vector<std::string> Entries(const std::string& host_dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(host_dir))
    names.push_back(e.path().filename().string());
  // directory_iterator gives names in no specified order; sorting makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// C: is a temporary directory and M: is mapped to a directory that does not exist. The tests use
// Q: as a letter with no mapping at all.
class DrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drives.Map('C', tmp.path());
    drives.Map('M', tmp.At("not-there"));
  }
  // Tests replace entries of the table that Host() returns, which outlives the fixture; without
  // the reset a broken call would carry over into the next test.
  void TearDown() override { ResetHost(); }

  test::TempDir tmp;
  Drives drives;
};

struct ReadCase {
  const char* what;
  Files files;  // host path inside C:, contents ("/" at the end makes a directory)
  const char* dos_path;
  const char* expected;  // contents read, or "error N"
};

// An exact name wins, then a single match ignoring case; two such matches without an exact one
// give 75. A missing last component gives 53, a missing directory 76, a drive that cannot be used
// 71. Host names beyond 8.3 are never matched, so LONGFILE.IND is just missing (53), while typing
// LONGFILENAME.IND is itself refused (75).
TEST_F(DrivesTest, ResolvesEachComponentAndMapsFailures) {
  const ReadCase cases[] = {
      {"exact names", {{"BOOK/MYBOOK.IND", "exact"}}, "C:\\BOOK\\MYBOOK.IND", "exact"},
      {"small letters typed in capitals",
       {{"book/mybook.ind", "small"}},
       "C:\\BOOK\\MYBOOK.IND",
       "small"},
      {"mixed case both ways", {{"Book/MyBook.Ind", "mixed"}}, "c:\\bOOK\\myBOOK.ind", "mixed"},
      {"exact name wins (capitals)", {{"A.IND", "caps"}, {"a.ind", "small"}}, "C:\\A.IND", "caps"},
      {"exact name wins (small)", {{"A.IND", "caps"}, {"a.ind", "small"}}, "C:\\a.ind", "small"},
      {"two names equal ignoring case, none exact",
       {{"a.ind", "1"}, {"A.Ind", "2"}},
       "C:\\A.IND",
       "error 75"},
      {"long host name out of reach", {{"longfilename.ind", "x"}}, "C:\\LONGFILE.IND", "error 53"},
      {"typed name longer than 8", {{"longfilename.ind", "x"}}, "C:\\LONGFILENAME.IND", "error 75"},
      {"four-letter extension", {{"a.text", "x"}}, "C:\\A.TEXT", "error 75"},
      {"long directory out of reach",
       {{"longdirname/X.IND", "x"}},
       "C:\\LONGDIRN\\X.IND",
       "error 76"},
      {"doubled backslashes", {{"BOOK/X.IND", "x"}}, "C:\\\\BOOK\\\\X.IND", "x"},
      {"small drive letter", {{"X.IND", "x"}}, "c:\\X.IND", "x"},
      {"missing file", {{"BOOK/", ""}}, "C:\\BOOK\\X.IND", "error 53"},
      {"missing directory", {}, "C:\\NODIR\\X.IND", "error 76"},
      {"file where a directory is expected", {{"F.IND", "x"}}, "C:\\F.IND\\X.IND", "error 76"},
      {"parent directory component",
       {{"SUB/", ""}, {"X.IND", "x"}},
       "C:\\SUB\\..\\X.IND",
       "error 75"},
      {"directory opened as a file", {{"SUB/", ""}}, "C:\\SUB", "error 75"},
      {"no drive", {{"X.IND", "x"}}, "X.IND", "error 75"},
      {"drive without backslash", {{"X.IND", "x"}}, "C:X.IND", "error 75"},
      {"host separator inside a name", {{"SUB/X.IND", "x"}}, "C:\\SUB/X.IND", "error 75"},
      {"unmapped drive", {}, "Q:\\X.IND", "error 71"},
      {"drive mapped to a missing directory", {}, "M:\\X.IND", "error 71"},
  };
  for (const ReadCase& c : cases) {
    // A fresh directory for each row, with C: mapped to it anew, keeps one row's files from
    // matching another row's names.
    test::TempDir dir;
    drives.Map('C', dir.path());
    for (const auto& [path, bytes] : c.files) {
      if (path.back() == '/') {
        dir.MakeDir(path);
      } else {
        dir.Write(path, bytes);
      }
    }
    EXPECT_EQ(ReadOutcome(drives, c.dos_path), c.expected) << c.what;
  }
}

TEST_F(DrivesTest, NewFileKeepsItsTypedNameAndExistingOneIsFoundIgnoringCase) {
  tmp.MakeDir("book");
  EXPECT_EQ(WriteOutcome(drives, "C:\\BOOK\\New.Ind"), "ok");
  // The directory keeps its host name "book" and the file gets the name exactly as typed; the
  // comparison also shows that nothing else was created.
  EXPECT_EQ(Entries(tmp.At("book")), std::vector<std::string>{"New.Ind"});
  EXPECT_EQ(tmp.Read("book/New.Ind"), "new");

  tmp.Write("mybook.ind", "old contents");
  EXPECT_EQ(WriteOutcome(drives, "C:\\MYBOOK.IND"), "ok");
  EXPECT_EQ(tmp.Read("mybook.ind"), "new");
  // The old file was overwritten under its own name, so no second file in capitals may appear
  // beside it.
  EXPECT_EQ(tmp.Read("MYBOOK.IND"), "<missing>");

  EXPECT_EQ(WriteOutcome(drives, "C:\\NODIR\\X.IND"), "error 76");
  // BOOK resolves to the directory made above, and a directory cannot be written as a file.
  EXPECT_EQ(WriteOutcome(drives, "C:\\BOOK"), "error 75");
}

TEST_F(DrivesTest, DeletesTheFileFoundIgnoringCase) {
  tmp.Write("mybook.ind", "x");
  DeleteDosFile(drives, "C:\\MYBOOK.IND");
  EXPECT_EQ(tmp.Read("mybook.ind"), "<missing>");
  try {
    DeleteDosFile(drives, "C:\\MYBOOK.IND");
    // Reached only when nothing was thrown; without it the test would pass silently if the second
    // delete succeeded.
    ADD_FAILURE() << "deleting a missing file succeeded";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 53);
    // The failure carries the DOS path as it was typed, not the host path.
    EXPECT_EQ(f.path, "C:\\MYBOOK.IND");
  }
}

TEST_F(DrivesTest, FullDiskIs61) {
  // A full disk, as the host reports it for a write; the failure names the file being written.
  Host().write = [](int, const void*, size_t) -> ssize_t {
    // errno has to be set along with the -1, because the failure number is derived from it.
    errno = ENOSPC;
    return -1;
  };
  try {
    // The test does not depend on whether WriteLine or Close meets the error: both stand in the
    // try.
    ByteWriter w = CreateForWriting(drives, "C:\\FULL");
    w.WriteLine("a line");
    w.Close();
    ADD_FAILURE() << "writing on a full disk succeeded";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 61);
    EXPECT_EQ(f.path, "C:\\FULL");
    // Only the write was replaced, so the file itself was created and can be looked up on the
    // host.
    struct stat info {};
    ASSERT_EQ(::stat(tmp.At("FULL").c_str(), &info), 0);
    // Device and inode together identify the file, which ties the failure to the one being written
    // whatever its name.
    EXPECT_EQ(f.written, (FileId{info.st_dev, info.st_ino}));
  }
}

// The error the replaced calls report. The lambdas in Break capture nothing, so they read it from
// here when they are called.
int g_errno = 0;

enum class Call { kOpen, kRead, kWrite, kReaddir };

// Makes one host call fail with err every time until ResetHost. The other calls stay real, so a
// write fault is met only after the file was opened normally.
void Break(Call call, int err) {
  g_errno = err;
  switch (call) {
    case Call::kOpen:
      Host().open = [](const char*, int, mode_t) -> int {
        errno = g_errno;
        return -1;
      };
      break;
    case Call::kRead:
      Host().read = [](int, void*, size_t) -> ssize_t {
        errno = g_errno;
        return -1;
      };
      break;
    case Call::kWrite:
      Host().write = [](int, const void*, size_t) -> ssize_t {
        errno = g_errno;
        return -1;
      };
      break;
    case Call::kReaddir:
      Host().readdir = [](DIR*) -> struct dirent* {
        // readdir returns null both at the end of a directory and on failure; only errno tells
        // them apart, so a lookup that ignored it would take this for a missing file.
        errno = g_errno;
        return nullptr;
      };
      break;
  }
}

TEST_F(DrivesTest, HostFaultsTheHostCannotProduceHereMapToTheirNumbers) {
  struct FaultCase {
    const char* what;
    Call call;
    int err;
    bool write;  // create and write C:\OUT.IND, else read C:\IN.IND (on the host in.ind)
    const char* expected;
  };
  const FaultCase cases[] = {
      {"permission denied reading", Call::kOpen, EACCES, false, "error 70"},
      {"permission denied writing", Call::kOpen, EPERM, true, "error 70"},
      {"read-only file system", Call::kOpen, EROFS, true, "error 70"},
      {"too many open files", Call::kOpen, EMFILE, false, "error 67"},
      {"too many files in the system", Call::kOpen, ENFILE, true, "error 67"},
      {"media error reading", Call::kRead, EIO, false, "error 72"},
      {"media error writing", Call::kWrite, EIO, true, "error 72"},
      {"media error listing the directory", Call::kReaddir, EIO, false, "error 72"},
      {"quota exceeded", Call::kWrite, EDQUOT, true, "error 61"},
      {"no medium", Call::kOpen, ENOMEDIUM, false, "error 71"},
      {"any other failure", Call::kOpen, ELOOP, false, "error 75"},
  };
  // The small letters matter: C:\IN.IND has no exact match, so the lookup must search the
  // directory, where the readdir row meets its fault.
  tmp.Write("in.ind", "data");
  for (const FaultCase& c : cases) {
    Break(c.call, c.err);
    const std::string got =
        c.write ? WriteOutcome(drives, "C:\\OUT.IND") : ReadOutcome(drives, "C:\\IN.IND");
    // Undone before the next row, so that each row has just one broken call.
    ResetHost();
    EXPECT_EQ(got, c.expected) << c.what;
  }
  EXPECT_EQ(tmp.Read("in.ind"), "data");
}

// A signal during a host call makes it fail with EINTR before it did anything: that is no failure
// of the file, the call is made again.
TEST_F(DrivesTest, InterruptedCallsAreMadeAgain) {
  struct Case {
    const char* what;
    // How many times each host call is to be interrupted; calls not named in a row keep their
    // default.
    test::Interruptions interruptions;
    bool write;
  };
  const Case cases[] = {
      {"opening to read", {.open = 2}, false},
      {"reading", {.read = 3}, false},
      {"creating", {.open = 2}, true},
      {"writing", {.write = 3}, true},
  };
  tmp.Write("in.ind", "data");
  for (const Case& c : cases) {
    test::InterruptHostCalls(c.interruptions);
    const std::string got =
        c.write ? WriteOutcome(drives, "C:\\OUT.IND") : ReadOutcome(drives, "C:\\IN.IND");
    // A default Interruptions here means that all the planned ones were used up. Without this
    // check a row could pass although the call was never interrupted.
    EXPECT_EQ(test::PendingInterruptions(), test::Interruptions{}) << c.what << ": not interrupted";
    ResetHost();
    EXPECT_EQ(got, c.write ? "ok" : "data") << c.what;
    if (c.write) {
      // The contents must be there exactly once, also after several interrupted attempts.
      EXPECT_EQ(tmp.Read("OUT.IND"), "new") << c.what;
    }
  }
}

// A missing file, a directory, a missing directory, an unmapped drive and a path without a drive
// all give false; none may escape as a Failure.
TEST_F(DrivesTest, ProbeAnswersOnlyYesOrNo) {
  tmp.Write("mybook.ind", "x");
  tmp.MakeDir("SUB");
  EXPECT_TRUE(ProbeFile(drives, "C:\\MYBOOK.IND"));
  EXPECT_FALSE(ProbeFile(drives, "C:\\OTHER.IND"));
  EXPECT_FALSE(ProbeFile(drives, "C:\\SUB"));
  EXPECT_FALSE(ProbeFile(drives, "C:\\NODIR\\MYBOOK.IND"));
  EXPECT_FALSE(ProbeFile(drives, "Q:\\MYBOOK.IND"));
  EXPECT_FALSE(ProbeFile(drives, "MYBOOK.IND"));
  // The file probed next was found at the start of this test, so the false now comes from the host
  // error alone.
  Break(Call::kOpen, EIO);
  EXPECT_FALSE(ProbeFile(drives, "C:\\MYBOOK.IND"));
}

// Only a regular file holds data: a pipe (whose open could wait for ever) and a device (an endless
// zero device, a terminal, a sink) are refused for reading and for writing, and left as they are.
TEST_F(DrivesTest, PipesAndDevicesAreNoFiles) {
  ASSERT_EQ(::mkfifo(tmp.At("PIPE.IND").c_str(), 0666), 0);
  // Making a device node usually needs privileges, so the result is kept rather than asserted and
  // the pipe is tested in either case.
  const bool devices = ::mknod(tmp.At("ZERO.IND").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
  std::vector<std::pair<std::string, mode_t>> nodes = {{"PIPE.IND", S_IFIFO}};
  if (devices) nodes.push_back({"ZERO.IND", S_IFCHR});
  for (const auto& [name, type] : nodes) {
    const std::string dos = "C:\\" + name;
    EXPECT_EQ(ReadOutcome(drives, dos), "error 75") << name;
    EXPECT_FALSE(ProbeFile(drives, dos)) << name;
    EXPECT_EQ(WriteOutcome(drives, dos), "error 75") << name;
    struct stat info {};
    // Looks at the node itself after the write attempt: had it been replaced by a regular file,
    // the type bits would differ.
    ASSERT_EQ(::lstat(tmp.At(name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & S_IFMT, type) << name;
  }
  if (!devices) GTEST_SKIP() << "device nodes need root; only the pipe was tried";
}

TEST_F(DrivesTest, FindFirstFileAnswersWithSearchNumbers) {
  tmp.Write("ignore.def", "x");
  tmp.Write("BOOK/A.IND", "x");
  tmp.Write("BOOK/b.ind", "x");
  tmp.Write("BOOK/longername.ind", "x");
  tmp.MakeDir("SUB/DIR.IND");
  const std::pair<const char*, int> cases[] = {
      {"C:\\IGNORE.DEF", 0},     {"C:\\BOOK\\*.IND", 0},
      {"C:\\BOOK\\?.IND", 0},    {"C:\\BOOK\\A??.IND", 0},
      {"C:\\BOOK\\AB?.IND", 18}, {"C:\\book\\b*.*", 0},
      {"C:\\BOOK\\LONG*.*", 18}, {"C:\\BOOK\\*.PRT", 18},
      {"C:\\BOOK\\C.IND", 2},    {"C:\\SUB\\*.IND", 18},
      {"C:\\SUB\\DIR.IND", 2},   {"C:\\NODIR\\*.*", 3},
      {"C:\\BOOK\\", 3},         {"", 3},
      {"BOOK\\*.*", 3},          {"Q:\\*.*", 21},
      {"M:\\*.*", 21},
  };
  for (const auto& [pattern, expected] : cases)
    EXPECT_EQ(FindFirstFile(drives, pattern), expected) << pattern;
}

// Existing files are compared by identity, not by path or contents: the hard link Z.IND is the
// same file as X.IND, while E:\X.IND holds the same byte and is another file. NEW.IND does not
// exist yet, but C: and D: lead to the same directory, so it would be one file.
TEST_F(DrivesTest, SameFileThroughNamesLettersAndLinks) {
  test::TempDir other;
  drives.Map('D', tmp.path());
  drives.Map('E', other.path());
  tmp.Write("X.IND", "x");
  tmp.Write("Y.IND", "y");
  other.Write("X.IND", "x");
  ASSERT_EQ(::link(tmp.At("X.IND").c_str(), tmp.At("Z.IND").c_str()), 0);
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"C:\\X.IND", "C:\\X.IND", true},     {"C:\\X.IND", "c:\\x.ind", true},
      {"C:\\X.IND", "D:\\X.IND", true},     {"C:\\X.IND", "d:\\x.ind", true},
      {"C:\\X.IND", "C:\\Z.IND", true},     {"C:\\NEW.IND", "D:\\NEW.IND", true},
      {"Q:\\NEW.IND", "q:\\new.ind", true}, {"C:\\X.IND", "C:\\Y.IND", false},
      {"C:\\X.IND", "E:\\X.IND", false},    {"C:\\X.IND", "Q:\\X.IND", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameFile(drives, c.a, c.b), c.same) << c.a << " " << c.b;
}

// Uses a Drives of its own, since the fixture maps C: before each test.
TEST(DrivesMapTest, CIsTheStartingDirectoryUntilMapped) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  Drives drives;
  EXPECT_EQ(drives.HostDir('C'), std::string(cwd));
  EXPECT_EQ(drives.HostDir('D'), std::nullopt);
  // The letter is taken in either case and the trailing slash is dropped, so HostDir('D') gives
  // "/tmp".
  drives.Map('d', "/tmp/");
  EXPECT_EQ(drives.HostDir('D'), "/tmp");
  // The root is the exception: its only slash has to stay.
  drives.Map('C', "/");
  EXPECT_EQ(drives.HostDir('c'), "/");
  drives.Map('D', "");
  EXPECT_EQ(drives.HostDir('D'), std::nullopt);
}

}  // namespace
}  // namespace vx
