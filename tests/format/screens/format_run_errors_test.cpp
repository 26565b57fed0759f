// Option 9's two error traps: a bad header, an old or unsorted file, and failures while writing
// are reported and end in "Re-initializing ..."; what is left of the print file afterwards.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <thread>

#include "files/host_io.h"
#include "format_run_harness.h"

namespace vx::test {
namespace {

const std::string kReinitializing = std::string(30, ' ') + "Re-initializing ...";
const std::string kOldPrintFile = "last week's print file\r\n";

struct HeaderCase {
  const char* name;
  std::string index;
  const char* report;  // the two lines of the error box, joined by "|"
};

std::string CorruptedHeader() {
  std::string h = IndexHeader();
  h.replace(h.find("Last item entered:"), 18, "Last item entered");
  return h + "\"a\",\"\",\"1\"\r\n";
}

const std::string kOldHeader =
    "*** OLD FILE HEADER ***\r\n"
    "Index data, version 7\r\n"
    "     \"Smith\",\"Life\",\"12\"\r\n"
    "Sort order:\r\n"
    "     \"\",\"\",\"SORT1L\"\r\n"
    "*** USER'S DATA FOLLOWS BELOW ***\r\n"
    "\"Smith\\Life\",\"John\",\"12, 15\"\r\n";

const HeaderCase kHeaderCases[] = {
    {"corrupted", CorruptedHeader(),
     "File header (TOC) has been corrupted.  Use your word processor|"
     "to correct the header.  Consult the Manual for further directions."},
    {"old_six_lines", kOldHeader,
     "Old version of .IND file.  It must be run through Option 11 in VELLUMAX|"
     "and Option 4 in SCRIVO."},
    {"unsorted", IndexHeader("Merged", "Unsorted") + "\"b\",\"\",\"1\"\r\n\"a\",\"\",\"2\"\r\n",
     "File is empty or unsorted.  It cannot be formatted.|Use Option 4 in SCRIVO."},
    {"empty", IndexHeader("Names/Subjects", "Empty"),
     "File is empty or unsorted.  It cannot be formatted.|Use Option 4 in SCRIVO."},
};

class FormatRunHeaderErrorTest : public FormatRunTest,
                                 public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(FormatRunHeaderErrorTest, ReportedThenReinitializingWithThePrintFileEmptied) {
  tmp.Write("BOOK.IND", GetParam().index);
  tmp.Write("BOOK.PRT", kOldPrintFile);
  from_menu = false;
  TypeFiles("BOOK", "BOOK");
  backend.Type(" ");  // closes the error box
  EXPECT_TRUE(RunOptionAlone());
  EXPECT_EQ(reports, std::vector<std::string>{GetParam().report});
  EXPECT_EQ(Row(10), kReinitializing);
  EXPECT_EQ(tmp.Read("BOOK.PRT"), "");
  EXPECT_EQ(tmp.Read("BOOK.IND"), GetParam().index);
  // The settings screen never came.
  EXPECT_EQ(FirstWaitShowing("Do you want to"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Headers, FormatRunHeaderErrorTest, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatRunTest, AfterAHeaderErrorTheMainMenuComesBack) {
  tmp.Write("BOOK.IND", IndexHeader("Merged", "Unsorted"));
  TypeFiles("BOOK", "BOOK");
  backend.Type(" ");
  ASSERT_TRUE(RunProgram());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(Row(1),
            "═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════");
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
  EXPECT_EQ(tmp.Read("BOOK.PRT"), "");
}

TEST_F(FormatRunTest, ARecordLeftOpenStopsTheWritingWithThePartWrittenKept) {
  tmp.Write("BOOK.IND", IndexHeader() + "\"apples\",\"\",\"3\"\r\n\"pears\",\"\",\"4\r\n");
  from_menu = false;
  TypeFiles("BOOK", "BOOK");
  backend.Type("\r");  // the settings as shown
  backend.Type(" ");   // the error box
  EXPECT_TRUE(RunOptionAlone());
  EXPECT_EQ(reports, std::vector<std::string>{"Error code: 232|"});
  EXPECT_EQ(Row(10), kReinitializing);
  EXPECT_EQ(tmp.Read("BOOK.PRT"),
            std::string(35, ' ') + "INDEX\r\n\r\n\r\n\r\n       apples, 3\r\n");
}

TEST_F(FormatRunTest, TheErrorBoxShowsTheNumberOfTheLastRecordLaidOut) {
  // The counter is drawn only now and then while the writing goes on, so the number shown when
  // a record fails must still be that of the record before it.
  std::string index = IndexHeader();
  for (int i = 0; i < 2500; ++i) index += "\"w" + std::to_string(10000 + i) + "\",\"\",\"1\"\r\n";
  tmp.Write("BOOK.IND", index + "\"pears\",\"\",\"4\r\n");
  from_menu = false;
  TypeFiles("BOOK", "BOOK");
  backend.Type("\r");  // the settings as shown
  backend.Type(" ");   // the error box
  EXPECT_TRUE(RunOptionAlone());
  EXPECT_EQ(reports, std::vector<std::string>{"Error code: 232|"});
  const ScreenModel* s = FirstWaitShowing("Error code: 232");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(RowUtf8(*s, 12), std::string(15, ' ') + "Record:" + std::string(13, ' ') + "▌2500" +
                                 std::string(12, ' ') + "▐");
}

// Tests that replace host calls put them back afterwards.
class FormatRunHostFailureTest : public FormatRunTest {
 protected:
  void TearDown() override { ResetHost(); }
};

TEST_F(FormatRunHostFailureTest, TheHalfWrittenPrintFileIsDeletedAndNamed) {
  tmp.Write("BOOK.IND", RunFixture("MERGED.IND"));
  from_menu = false;
  TypeFiles("BOOK", "OUT");
  backend.Type("\r ");
  // The disk fills up once the settings are chosen: every write fails from then on.
  backend.on_wait = [this, shown = backend.on_wait](const ScreenModel& s) {
    shown(s);
    if (ShowsText(s, "Do you want to"))
      Host().write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
      };
  };
  EXPECT_TRUE(RunOptionAlone());
  EXPECT_EQ(reports, std::vector<std::string>{"Insufficient disk space for D:\\OUT.PRT|"
                                              "Replace with another disk."});
  EXPECT_EQ(Row(10), kReinitializing);
  EXPECT_EQ(tmp.Read("OUT.PRT"), "<missing>");
}

// Past its first megabyte the print file is written by a thread of its own: the disk filling up
// there is reported and the half-written file deleted as in step.
std::atomic<std::size_t> g_bytes_written{0};
std::atomic<int> g_writes_behind{0};
std::thread::id g_run_thread;

TEST_F(FormatRunHostFailureTest, TheDiskFillingBehindTheLayoutIsReportedAndTheFileDeleted) {
  std::string citations;
  for (int page = 1; page <= 40; ++page) citations += (page > 1 ? ", " : "") + std::to_string(page);
  std::string index = IndexHeader();
  for (int i = 0; i < 20000; ++i)
    index += "\"w" + std::to_string(100000 + i) + "\",\"\",\"" + citations + "\"\r\n";
  tmp.Write("BOOK.IND", index);  // about 3 MB of print file
  g_bytes_written = 0;
  g_writes_behind = 0;
  g_run_thread = std::this_thread::get_id();
  Host().write = [](int fd, const void* bytes, size_t n) -> ssize_t {
    if (std::this_thread::get_id() != g_run_thread) ++g_writes_behind;
    if (g_bytes_written + n > (3u << 19)) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t done = ::write(fd, bytes, n);
    if (done > 0) g_bytes_written += static_cast<std::size_t>(done);
    return done;
  };
  from_menu = false;
  TypeFiles("BOOK", "OUT");
  backend.Type("\r ");
  EXPECT_TRUE(RunOptionAlone());
  EXPECT_EQ(reports, std::vector<std::string>{"Insufficient disk space for D:\\OUT.PRT|"
                                              "Replace with another disk."});
  EXPECT_EQ(Row(10), kReinitializing);
  EXPECT_EQ(tmp.Read("OUT.PRT"), "<missing>");
  EXPECT_GT(g_writes_behind, 0) << "nothing was written behind the layout";
}

TEST_F(FormatRunHostFailureTest, APrintFileThatCannotBeMadeIsReportedBeforeTheSettings) {
  tmp.Write("BOOK.IND", RunFixture("MERGED.IND"));
  Host().open = [](const char* path, int flags, mode_t mode) {
    if ((flags & O_ACCMODE) != O_RDONLY) {
      errno = EACCES;
      return -1;
    }
    return ::open(path, flags, mode);
  };
  from_menu = false;
  TypeFiles("BOOK", "OUT");
  backend.Type(" ");
  EXPECT_TRUE(RunOptionAlone());
  EXPECT_EQ(reports, std::vector<std::string>{"Disk write-protected.|"});
  EXPECT_EQ(Row(10), kReinitializing);
  EXPECT_EQ(FirstWaitShowing("Do you want to"), nullptr);
}

TEST_F(FormatRunTest, APrintFileThatIsTheInputUnderAnotherNameIsRefused) {
  const std::string index = RunFixture("MERGED.IND");
  tmp.Write("BOOK.IND", index);
  ASSERT_EQ(::symlink(tmp.At("BOOK.IND").c_str(), tmp.At("BOOK.PRT").c_str()), 0);
  from_menu = false;
  TypeFiles("BOOK", "BOOK");
  backend.Type(" ");
  EXPECT_TRUE(RunOptionAlone());
  EXPECT_EQ(reports, std::vector<std::string>{"Output file cannot have same name as input file.|"});
  EXPECT_EQ(tmp.Read("BOOK.IND"), index);
}

class FormatRunNodeTest : public FormatRunTest {
 protected:
  // A print file name given to a pipe or a device is no file to write: it is reported as an
  // unusable path before the settings, and the node stays as it was.
  void ExpectRefusedAndLeft(mode_t type, dev_t device) {
    tmp.Write("BOOK.IND", RunFixture("MERGED.IND"));
    if (mknod(tmp.At("OUT.PRT").c_str(), type | 0666, device) != 0)
      GTEST_SKIP() << "no such node can be made here (devices need root)";
    from_menu = false;
    TypeFiles("BOOK", "OUT");
    backend.Type(" ");
    EXPECT_TRUE(RunOptionAlone());
    EXPECT_EQ(reports, std::vector<std::string>{"Drive:\\path is invalid.|"});
    EXPECT_EQ(FirstWaitShowing("Do you want to"), nullptr);
    struct stat after {};
    ASSERT_EQ(lstat(tmp.At("OUT.PRT").c_str(), &after), 0) << "the node was deleted";
    EXPECT_EQ(after.st_mode & S_IFMT, type);
  }
};

TEST_F(FormatRunNodeTest, APipeNamedAsThePrintFile) {
  ExpectRefusedAndLeft(S_IFIFO, 0);
}

// A device that answers every write with a full disk (as /dev/full does): once it was written and
// then deleted as the half-written print file.
TEST_F(FormatRunNodeTest, ADeviceNamedAsThePrintFile) {
  ExpectRefusedAndLeft(S_IFCHR, makedev(1, 7));
}

}  // namespace
}  // namespace vx::test
