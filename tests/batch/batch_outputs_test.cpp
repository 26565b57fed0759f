// How a command replaces its output: through links, with the mode and owner of the file it
// replaces, synced before and after the rename, directly into pipes and devices, "-" for the
// standard streams, and within the name limit however long the output's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_fixture.h"
#include "files/host_io.h"
#include "index_generator.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// Each test starts in a fresh directory holding only GOOD.IND, with `ref` set to the print file
// that the format command makes of it. A test then prepares an output of some kind, runs the same
// command into it, and compares the bytes with `ref` and the directory's names with a set taken or
// written out beforehand. Some tests also swap entries of Host() to log calls or make them fail;
// that table outlives a test, so TearDown has to reset it.
class BatchOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("GOOD.IND", Header() + kRecords);
    // What the layout of GOOD.IND is, written to a new plain file.
    Outcome o = RunCommand({"format", dir.At("GOOD.IND"), dir.At("REF.PRT"), "--quiet"});
    ASSERT_EQ(o.status, 0) << o.err;
    ref = dir.Read("REF.PRT");
    // An empty reference would let a command that writes nothing pass the later comparisons.
    ASSERT_FALSE(ref.empty());
    // Removed so that GOOD.IND is the only name at the start; several tests compare Names() with
    // an exact set.
    fs::remove(dir.At("REF.PRT"));
  }
  void TearDown() override { ResetHost(); }

  // Runs in the test's own process, so functions swapped into Host() take effect; a program
  // started by RunProgram would not see them.
  Outcome Format(const std::string& out) {
    return RunCommand({"format", dir.At("GOOD.IND"), out, "--quiet"});
  }

  // Every name under the directory, links and nodes included: a temporary file left behind shows.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    // The iterator lists a symbolic link by its own name and does not descend through it, so
    // nothing is listed twice.
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
      names.insert(e.path().lexically_relative(dir.path()).string());
    return names;
  }

  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    // lstat describes a link itself, not the file it leads to, which lets callers test for
    // S_ISLNK. The result holds the file type as well, so callers mask with 07777 to compare
    // permissions.
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
  }

  TempDir dir;
  std::string ref;
};

TEST_F(BatchOutputsTest, ALinkIsWrittenThroughAndStaysALink) {
  dir.MakeDir("sub");
  dir.MakeDir("other");
  dir.MakeDir("new");
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it leads to
    std::string output;                                      // the link named as the output
    std::string written;                                     // the file that gets the contents
  } cases[] = {
      {"a link beside its file", {{"link.PRT", "real.PRT"}}, "link.PRT", "real.PRT"},
      {"a link to a file not yet there",
       {{"dangle.PRT", "new/made.PRT"}},
       "dangle.PRT",
       "new/made.PRT"},
      {"a relative link in another directory",
       {{"sub/up.PRT", "../other/far.PRT"}},
       "sub/up.PRT",
       "other/far.PRT"},
      {"a chain of links", {{"a.PRT", "b.PRT"}, {"b.PRT", "end.PRT"}}, "a.PRT", "end.PRT"},
      {"an absolute link",
       {{"abs.PRT", dir.At("other/abs-real.PRT")}},
       "abs.PRT",
       "other/abs-real.PRT"},
  };
  // The cases share one directory and leave their files behind, so a new case needs names of its
  // own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool existed = c.written != "new/made.PRT";
    if (existed) dir.Write(c.written, "the old contents\r\n");
    for (const auto& [name, to] : c.links) fs::create_symlink(to, dir.At(name));
    // Taken once the links exist, so the command itself may add at most the written file.
    const std::set<std::string> before = Names();
    const Outcome o = Format(dir.At(c.output));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(dir.Read(c.written), ref);
    for (const auto& [name, to] : c.links) {
      ASSERT_TRUE(fs::is_symlink(dir.At(name))) << name << " is no longer a link";
      // The link's text must be unchanged too: "../other/far.PRT" may not come back as an absolute
      // path.
      EXPECT_EQ(fs::read_symlink(dir.At(name)).string(), to);
    }
    std::set<std::string> expected = before;
    // This changes the set only for the dangling link, where new/made.PRT is created; for the
    // others the name is already there.
    expected.insert(c.written);
    EXPECT_EQ(Names(), expected);
  }
}

TEST_F(BatchOutputsTest, TheReplacedFileKeepsItsMode) {
  // A fixed umask keeps the results independent of the caller's. Under 022 a new file gets 0644,
  // which is none of the four modes below, so each round shows that the old file's mode was
  // carried over.
  const mode_t old_mask = umask(022);
  for (const mode_t mode : {0600, 0640, 0604, 0755}) {
    SCOPED_TRACE(mode);
    dir.Write("OUT.PRT", "old\r\n");
    ASSERT_EQ(chmod(dir.At("OUT.PRT").c_str(), mode), 0);
    EXPECT_EQ(Format(dir.At("OUT.PRT")).status, 0);
    EXPECT_EQ(dir.Read("OUT.PRT"), ref);
    EXPECT_EQ(ModeOf(dir.At("OUT.PRT")) & 07777, mode);
  }
  // Through a link: the file's mode, and the link stays.
  dir.Write("PRIVATE.PRT", "old\r\n");
  ASSERT_EQ(chmod(dir.At("PRIVATE.PRT").c_str(), 0600), 0);
  fs::create_symlink("PRIVATE.PRT", dir.At("LINK.PRT"));
  EXPECT_EQ(Format(dir.At("LINK.PRT")).status, 0);
  EXPECT_EQ(ModeOf(dir.At("PRIVATE.PRT")) & 07777, 0600u);
  EXPECT_TRUE(S_ISLNK(ModeOf(dir.At("LINK.PRT"))));
  // A new file: the usual mode under the umask.
  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}}) {
    umask(mask);
    // Without this the second round would replace the first round's file and keep its 0644. A new
    // file gets 0666 less the umask: 022 gives 0644, 077 gives 0600.
    fs::remove(dir.At("NEW.PRT"));
    EXPECT_EQ(Format(dir.At("NEW.PRT")).status, 0);
    EXPECT_EQ(ModeOf(dir.At("NEW.PRT")) & 07777, mode) << "umask " << mask;
  }
  umask(old_mask);
}

TEST_F(BatchOutputsTest, TheReplacedFileKeepsItsOwnerAndGroupForRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  dir.Write("OUT.PRT", "old\r\n");
  ASSERT_EQ(chown(dir.At("OUT.PRT").c_str(), 1234, 5678), 0);
  ASSERT_EQ(chmod(dir.At("OUT.PRT").c_str(), 0640), 0);
  EXPECT_EQ(Format(dir.At("OUT.PRT")).status, 0);
  struct stat st {};
  ASSERT_EQ(stat(dir.At("OUT.PRT").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("OUT.PRT"), ref);
}

// The order of the calls that make a replacement survive a power cut.
std::vector<std::string> g_calls;

// Each replacement notes its call in g_calls and then makes the real one, so the command still
// does its work. Calling this again empties the log.
void RecordSyncCalls() {
  g_calls.clear();
  Host().fsync = [](int fd) {
    struct stat st {};
    fstat(fd, &st);
    // fsync is given only a descriptor, so fstat tells whether it is the file or its directory.
    g_calls.push_back(S_ISDIR(st.st_mode) ? "sync directory" : "sync file");
    return ::fsync(fd);
  };
  Host().rename = [](const char* from, const char* to) {
    g_calls.push_back("rename");
    return ::rename(from, to);
  };
  Host().linkat = [](int fd1, const char* from, int fd2, const char* to, int flags) {
    g_calls.push_back("name the file");
    return ::linkat(fd1, from, fd2, to, flags);
  };
}

// Makes the file system one without unnamed files: the named temporary file is used.
int g_named_creates = 0;
void RefuseUnnamedFiles() {
  g_named_creates = 0;
  Host().open = [](const char* path, int flags, mode_t mode) {
    // O_TMPFILE contains the O_DIRECTORY bit on Linux, so all its bits must be compared; a test
    // for any common bit would also refuse a plain opening of a directory.
    if ((flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
    // Unnamed files have already been turned away above, so this counts exclusive creations by
    // name.
    if ((flags & O_EXCL) != 0) ++g_named_creates;
    return ::open(path, flags, mode);
  };
}

TEST_F(BatchOutputsTest, TheFileIsSyncedBeforeTheRenameAndTheDirectoryAfter) {
  dir.Write("OUT.PRT", "old\r\n");
  RecordSyncCalls();
  EXPECT_EQ(Format(dir.At("OUT.PRT")).status, 0);
  // linkat cannot replace an existing name, so the unnamed file first gets a temporary name and is
  // then renamed over OUT.PRT. Syncing the file first keeps the new name from ever leading to
  // contents not yet on disk; syncing the directory last makes the rename itself durable.
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"sync file", "name the file", "rename", "sync directory"}));
  EXPECT_EQ(dir.Read("OUT.PRT"), ref);

  RefuseUnnamedFiles();
  RecordSyncCalls();
  EXPECT_EQ(Format(dir.At("OUT.PRT")).status, 0);
  EXPECT_EQ(g_named_creates, 1);
  // There is no naming step here, because the temporary file had a name from its creation.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"sync file", "rename", "sync directory"}));
  EXPECT_EQ(dir.Read("OUT.PRT"), ref);
}

TEST_F(BatchOutputsTest, AFailedSyncLeavesTheOldFileAndNoTemporary) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporary" : "named temporary");
    // Clears the previous round's replacements, so that each round has only its own kind of
    // temporary file.
    ResetHost();
    if (!unnamed) RefuseUnnamedFiles();
    Host().fsync = [](int) {
      errno = EIO;
      return -1;
    };
    dir.Write("OUT.PRT", "old\r\n");
    const std::set<std::string> before = Names();
    const Outcome o = Format(dir.At("OUT.PRT"));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("Disk Media Error"), std::string::npos) << o.err;
    // The sync comes before the rename, so when it fails OUT.PRT has not been touched.
    EXPECT_EQ(dir.Read("OUT.PRT"), "old\r\n");
    EXPECT_EQ(Names(), before);
  }
}

TEST_F(BatchOutputsTest, NamesUpToTheLimitAreWrittenWithTheTemporaryNameWithinIt) {
  for (const bool unnamed : {true, false}) {
    for (const std::size_t length : {243u, 244u, 250u, 255u}) {
      SCOPED_TRACE(std::to_string(length) + (unnamed ? " unnamed" : " named"));
      ResetHost();
      if (!unnamed) RefuseUnnamedFiles();
      // The suffix takes four of the bytes: for 255 that is 251 letters and ".PRT". At that length
      // nothing can be added to the output's name to form a temporary one.
      const std::string name = std::string(length - 4, 'n') + ".PRT";
      const Outcome o = Format(dir.At(name));
      EXPECT_EQ(o.status, 0) << o.err;
      EXPECT_EQ(dir.Read(name), ref);
      EXPECT_EQ(Names(), (std::set<std::string>{"GOOD.IND", name}));
      fs::remove(dir.At(name));
    }
  }
  // A name beyond the limit cannot be made at all.
  const Outcome o = Format(dir.At(std::string(256, 'n')));
  // The loop's last round leaves unnamed files refused, so this runs with the named temporary
  // file.
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(Names(), (std::set<std::string>{"GOOD.IND"}));
}

TEST_F(BatchOutputsTest, APipeIsWrittenDirectlyAndStaysAPipe) {
  ASSERT_EQ(mkfifo(dir.At("OUT.PRT").c_str(), 0644), 0);
  // The test is the reader; opened both ways it never waits, and the output is small enough for
  // the pipe to hold.
  const int reader = open(dir.At("OUT.PRT").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const Outcome o = Format(dir.At("OUT.PRT"));
  EXPECT_EQ(o.status, 0) << o.err;
  std::string got;
  char buf[4096];
  // The test's own descriptor is also a writer, so a drained pipe gives no end of file; with
  // O_NONBLOCK the read fails instead, and that ends the loop.
  for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;) got.append(buf, n);
  close(reader);
  EXPECT_EQ(got, ref);
  EXPECT_TRUE(S_ISFIFO(ModeOf(dir.At("OUT.PRT"))));
  EXPECT_EQ(Names(), (std::set<std::string>{"GOOD.IND", "OUT.PRT"}));
}

TEST_F(BatchOutputsTest, ADeviceIsWrittenDirectlyAndNeverReplaced) {
  // Made in the test's own directory: a sink like /dev/null and a device that is always full.
  if (mknod(dir.At("NULL.PRT").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "device nodes need root";
  ASSERT_EQ(mknod(dir.At("FULL.PRT").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const std::set<std::string> names = Names();

  Outcome o = Format(dir.At("NULL.PRT"));
  EXPECT_EQ(o.status, 0) << o.err;
  // Had the output been renamed into place, this would now be a regular file.
  EXPECT_TRUE(S_ISCHR(ModeOf(dir.At("NULL.PRT"))));

  o = Format(dir.At("FULL.PRT"));
  EXPECT_EQ(o.status, 1);
  // Every write to the full device fails with ENOSPC, so this also shows that a failed direct
  // write is reported.
  EXPECT_NE(o.err.find("Insufficient disk space"), std::string::npos) << o.err;
  EXPECT_TRUE(S_ISCHR(ModeOf(dir.At("FULL.PRT"))));
  EXPECT_EQ(Names(), names);
}

TEST_F(BatchOutputsTest, ADirectoryIsNoOutput) {
  dir.MakeDir("OUT.PRT");
  const Outcome o = Format(dir.At("OUT.PRT"));
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Drive:\\path is invalid."), std::string::npos) << o.err;
  EXPECT_TRUE(fs::is_directory(dir.At("OUT.PRT")));
}

std::atomic<std::thread::id> g_command_thread;
std::atomic<int> g_writes_behind{0};

// A print file or styled file of megabytes goes to its temporary file from a thread of its own,
// behind the layout; standard output gets each buffer in step. Both hold the same bytes.
TEST_F(BatchOutputsTest, AFileWrittenBehindTheLayoutHoldsWhatStandardOutputGets) {
  g_command_thread = std::this_thread::get_id();
  Host().write = [](int fd, const void* bytes, size_t n) -> ssize_t {
    if (std::this_thread::get_id() != g_command_thread.load()) ++g_writes_behind;
    return ::write(fd, bytes, n);
  };
  bench::GeneratorOptions options;
  options.records = 60000;  // about 3 MB of print file
  bench::WriteSortedIndex(dir.At("BIG.IND"), options);
  for (const char* to : {"text", "rtf"}) {
    SCOPED_TRACE(to);
    const std::vector<std::string> settings = {"--to", to, "--quiet"};
    std::vector<std::string> args = {"format", dir.At("BIG.IND"), "-"};
    args.insert(args.end(), settings.begin(), settings.end());
    const ProcessOutcome piped = RunProgram(args);
    ASSERT_EQ(piped.ExitCode(), 0) << piped.err;
    ASSERT_GT(piped.out.size(), 2u << 20);
    args[2] = dir.At("BIG.OUT");
    g_writes_behind = 0;
    const Outcome o = RunCommand(args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(dir.Read("BIG.OUT") == piped.out);
    EXPECT_GT(g_writes_behind, 0) << "nothing was written behind the layout";
  }
}

// These runs need real standard streams, so they start the built program rather than call the
// command in the test's process.
TEST_F(BatchOutputsTest, DashIsStandardInputAndStandardOutput) {
  dir.Write("GOOD2.IND", Header() + "\"banana\",\"\",\"3\"\r\n");
  const std::string good = dir.At("GOOD.IND"), good2 = dir.At("GOOD2.IND");

  ProcessOutcome p = RunProgram({"format", "-", "-", "--quiet"}, good);
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  EXPECT_EQ(p.out, ref);

  p = RunProgram({"format", good, "-"});
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  // Without --quiet the summary goes to stderr, so standard output must still be the print file
  // and nothing more.
  EXPECT_EQ(p.out, ref);
  EXPECT_NE(p.err.find("Standard output has been written: 2 record(s)."), std::string::npos)
      << p.err;

  p = RunProgram({"format", "-", dir.At("OUT.PRT"), "--quiet"}, good);
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  EXPECT_EQ(dir.Read("OUT.PRT"), ref);

  p = RunProgram({"merge", "-", good2, dir.At("M.IND")}, good);
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  EXPECT_NE(p.err.find("Records read from standard input: 2"), std::string::npos) << p.err;
  // Only GOOD2.IND has this record, so the named input was merged with the one from standard
  // input.
  EXPECT_NE(dir.Read("M.IND").find("\"banana\""), std::string::npos);

  // One input at most.
  p = RunProgram({"merge", "-", "-", dir.At("M2.IND")}, good);
  EXPECT_EQ(p.ExitCode(), 2) << p.err;
  p = RunProgram({"convert", "-", dir.At("C.IND"), "--ignore", "-"}, good);
  // Status 2 is a usage error, unlike the 1 of a run that fails; a word list read from "-" counts
  // as an input too.
  EXPECT_EQ(p.ExitCode(), 2) << p.err;

  // Standard input that is the output file itself is refused before it is touched.
  dir.Write("SELF.PRT", "old\r\n");
  p = RunProgram({"format", "-", dir.At("SELF.PRT")}, dir.At("SELF.PRT"));
  EXPECT_EQ(p.ExitCode(), 1);
  // SELF.PRT is no index file and could fail for that reason alone, so the message is checked as
  // well as the status.
  EXPECT_NE(p.err.find("Output file cannot have same name"), std::string::npos) << p.err;
  EXPECT_EQ(dir.Read("SELF.PRT"), "old\r\n");
  // Read gives "<missing>" for a file that is not there: the refused commands created no output.
  EXPECT_EQ(dir.Read("M2.IND"), "<missing>");
  EXPECT_EQ(dir.Read("C.IND"), "<missing>");
}

}  // namespace
}  // namespace vx::test
