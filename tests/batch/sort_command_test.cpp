// vellumax sort: its options and report, its refusals (each with a clear message, exit status 1,
// no output and no work file left), the same rules for outputs as the other commands, and a run
// stopped by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_fixture.h"
#include "batch/batch_signals.h"
#include "files/host_io.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename());
  return names;
}

// Records in no order, `n` of them, each line ending CR LF.
std::string Records(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += "\"entry " + std::to_string((i * 7919) % n) + "\",\"\",\"" + std::to_string(i + 1) +
            "\"\r\n";
  return text;
}

// Runs the program with TMPDIR set to a directory of the test, which is checked as well.
class SortCommandTest : public ::testing::Test {
 protected:
  SortCommandTest() { setenv("TMPDIR", tmp.path().c_str(), 1); }
  ~SortCommandTest() override { unsetenv("TMPDIR"); }

  TempDir dir, tmp;
};

TEST_F(SortCommandTest, SortsAnUnsortedFileAndReports) {
  dir.Write("IN.IND",
            Header("Unsorted") +
                "\"pear\",\"\",\"7\"\r\n\"apple\",\"\",\"12\"\r\n\"pear\",\"\",\"3\"\r\n");
  dir.Write("OUT.IND", "an older index file\r\n");
  const ProcessOutcome o = RunProgram({"sort", dir.At("IN.IND"), dir.At("OUT.IND")});
  EXPECT_EQ(o.ExitCode(), 0) << o.err;
  EXPECT_EQ(o.err, "Records read from " + dir.At("IN.IND") + ": 3\nRecords written to " +
                       dir.At("OUT.IND") + ": 2\nRecords combined: 1\nProblem cases: 0\nRuns: 1\n");
  const std::string out = dir.Read("OUT.IND");
  EXPECT_NE(out.find("\",\"Sorted\"\r\n"), std::string::npos);
  EXPECT_EQ(out.substr(out.find("BELOW ***\r\n") + 11),
            "\"apple\",\"\",\"12\"\r\n\"pear\",\"\",\"3, 7\"\r\n");
  EXPECT_EQ(Names(dir), (std::set<std::string>{"IN.IND", "OUT.IND"}));
  EXPECT_TRUE(Names(tmp).empty());
}

// The run takes memory as the records come: a limit far beyond the machine's memory sorts a small
// file as any other limit does, from a run a record to one run.
TEST_F(SortCommandTest, AnyMemoryLimitGivesTheSameFile) {
  dir.Write("IN.IND", Header("Unsorted") + Records(300));
  std::string first;
  for (const char* memory : {"64M", "1", "32G", "1024G"}) {
    SCOPED_TRACE(memory);
    const ProcessOutcome o =
        RunProgram({"sort", dir.At("IN.IND"), "-", "--memory", memory, "--quiet"});
    EXPECT_EQ(o.ExitCode(), 0) << o.err;
    EXPECT_EQ(o.err, "");
    const std::string records = o.out.substr(o.out.find("BELOW ***\r\n") + 11);
    if (first.empty()) first = records;
    EXPECT_EQ(records, first);
  }
  EXPECT_EQ(first.substr(0, first.find("\r\n")), "\"entry 0\",\"\",\"1\"");
  EXPECT_TRUE(Names(tmp).empty());
}

TEST_F(SortCommandTest, BringsEntriesInFromPlainTextWithTheOptionsHeader) {
  dir.Write("entries.tsv", "Paris\t\t4\nthe arts\tmusic\t9\napples\t\t1\n");
  const ProcessOutcome o = RunProgram({"sort", "--from", "tsv", dir.At("entries.tsv"), "-",
                                       "--kind", "names-subjects", "--by", "word", "--mac", "sink",
                                       "--beta", "german", "--ignore", "THE,of", "--quiet"});
  EXPECT_EQ(o.ExitCode(), 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_NE(o.out.find("     \"Names/Subjects\",\"Word-by-word\",\"Sink\",\"German\"\r\n"
                       "Words to be ignored in sorting:\r\n     \"of\",\"the\"\r\n"),
            std::string::npos)
      << o.out;
  EXPECT_EQ(o.out.substr(o.out.find("BELOW ***\r\n") + 11),
            "\"Paris\",\"\",\"4\"\r\n\"apples\",\"\",\"1\"\r\n\"the arts\",\"music\",\"9\"\r\n");
}

// The entries of a LaTeX document, and the report's lines of what was taken otherwise than it
// stands, each with where it was first seen.
TEST_F(SortCommandTest, BringsEntriesInFromALatexDocumentAndReportsWhatItNoted) {
  dir.Write("book.idx",
            "\\indexentry{fruit!pear!green}{3}\n\\indexentry{Stra\xC3\x9F"
            "e|(}{4}\n"
            "\\indexentry{\\alpha decay|textbf}{5}\n\\indexentry{fruit!pear!ripe}{6}\n"
            "\\indexentry{\\alpha}{7}\n");
  const ProcessOutcome o = RunProgram({"sort", "--from", "idx", dir.At("book.idx"), "-"});
  EXPECT_EQ(o.ExitCode(), 0) << o.err;
  EXPECT_EQ(o.err, "Records read from " + dir.At("book.idx") +
                       ": 5\nRecords written to standard output: 5\nRecords combined: 0\n"
                       "Problem cases: 0\nRuns: 1\n"
                       "Third levels joined to the second: 2 (the first at line 1)\n"
                       "\\alpha kept as written: 2 (the first at line 3)\n"
                       "Ranges never closed, their first page kept alone: 1 (the first: "
                       "\"Stra\xC3\x9F"
                       "e\",\"\")\n");
  EXPECT_EQ(o.out.substr(o.out.find("BELOW ***\r\n") + 11),
            "\"\\alpha\",\"\",\"7\"\r\n\"\\alpha decay\",\"\",\"b<5>b\"\r\n"
            "\"fruit\",\"pear, green\",\"3\"\r\n\"fruit\",\"pear, ripe\",\"6\"\r\n"
            "\"Stra\xE1"
            "e\",\"\",\"4\"\r\n");
  const ProcessOutcome quiet =
      RunProgram({"sort", "--from", "idx", dir.At("book.idx"), "-", "--quiet"});
  EXPECT_EQ(quiet.ExitCode(), 0);
  EXPECT_EQ(quiet.err, "");
}

TEST_F(SortCommandTest, ReadsStandardInputAndRefusesToOverwriteItsInput) {
  dir.Write("IN.IND", Header("Unsorted") + "\"b\",\"\",\"2\"\r\n\"a\",\"\",\"1\"\r\n");
  const ProcessOutcome piped = RunProgram({"sort", "-", "-", "--quiet"}, dir.At("IN.IND"));
  EXPECT_EQ(piped.ExitCode(), 0) << piped.err;
  EXPECT_EQ(piped.out.substr(piped.out.find("BELOW ***\r\n") + 11),
            "\"a\",\"\",\"1\"\r\n\"b\",\"\",\"2\"\r\n");
  fs::create_hard_link(dir.At("IN.IND"), dir.At("LINK.IND"));
  const ProcessOutcome same = RunProgram({"sort", dir.At("IN.IND"), dir.At("LINK.IND")});
  EXPECT_EQ(same.ExitCode(), 1);
  EXPECT_NE(same.err.find("Output file cannot have same name as input file."), std::string::npos);
}

TEST_F(SortCommandTest, UsageErrors) {
  std::string many;
  for (int i = 0; i < 51; ++i) many += "w" + std::to_string(i) + ",";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"sort", "IN.IND"}, "sort wants IN OUT"},
      {{"sort", "IN", "OUT", "--kind", "names"}, "--kind wants merged|names-subjects, not 'names'"},
      {{"sort", "IN", "OUT", "--by", "page"}, "--by wants letter|word, not 'page'"},
      {{"sort", "IN", "OUT", "--from", "csv"}, "--from wants tsv|idx, not 'csv'"},
      {{"sort", "IN", "OUT", "--from", "idx", "--encoding", "utf-8"},
       "--encoding applies only to --from tsv"},
      {{"sort", "IN", "OUT", "--encoding", "cp437"}, "--encoding applies only to --from tsv"},
      {{"sort", "IN", "OUT", "--from", "tsv", "--encoding", "latin1"},
       "--encoding wants utf-8|cp437, not 'latin1'"},
      {{"sort", "IN", "OUT", "--memory", "12X"}, "--memory wants a size such as 64M"},
      {{"sort", "IN", "OUT", "--memory", "0"}, "--memory must lie between"},
      {{"sort", "IN", "OUT", "--ignore", many}, "--ignore lists more than 50 words"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunCommand(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

// Bad input: a clear message naming the line, exit status 1, the old output as it was, and no
// temporary file beside it or in TMPDIR, though runs had been written when the bad line came.
TEST_F(SortCommandTest, BadInputLeavesNoOutputAndNoTemporary) {
  const std::string many = Records(5000);
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> options;
    std::string message;  // after "vellumax: ", up to the name of the file
    const char* line;
  } cases[] = {
      {"BAD.IND",
       Header("Unsorted").replace(0, 3, "+++") + many,
       {},
       "File header (TOC) has been corrupted.  Use your word processor\n"
       "  to correct the header.  Consult the Manual for further directions.",
       ""},
      {"FIELDS.TSV",
       "a\t\t1\n" + std::string("b\tc\td\te\n") + many,
       {"--from", "tsv"},
       "Error code: 240: a line has more than three fields (subject, subheading, citations)",
       "\n  at line 2"},
      {"EURO.TSV",
       "a\t\t1\nb\t\t2\r\n\r\n3 \xE2\x82\xAC coins\t\t4\n",
       {"--from", "tsv"},
       "Error code: 241: a character that code page 437 cannot hold: \"\xE2\x82\xAC\" (U+20AC)",
       "\n  at line 4"},
      {"BRACES.idx",
       "\\indexentry{a}{1}\n" + std::string("\\indexentry{\\textit{Moby}{2}\n") + many,
       {"--from", "idx"},
       "Error code: 244: the braces of a line are not balanced",
       "\n  at line 2"},
      {"PAGE.idx",
       "\\indexentry{a}{1}\n\n\\indexentry{b}{}\n",
       {"--from", "idx"},
       "Error code: 245: an entry has no page",
       "\n  at line 3"},
      {"UTF8.idx",
       "\\indexentry{a}{1}\n\\indexentry{caf\xE9}{2}\n",
       {"--from", "idx"},
       "Error code: 242: a line is not UTF-8 text: byte 0xE9",
       "\n  at line 2"},
      {"UTF8.TSV",
       "caf\xE9\n",
       {"--from", "tsv"},
       "Error code: 242: a line is not UTF-8 text: byte 0xE9 (--encoding cp437 reads code page "
       "437)",
       "\n  at line 1"},
      {"LONG.IND",
       Header("Unsorted") + many + "\"" + std::string(40000, 'x') + "\",\"\",\"1\"\r\n",
       {},
       "Error code: 230: a field is longer than 32767 bytes",
       "\n  at line 5013"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(c.name, c.text);
    dir.Write("OUT.IND", "an older index file\r\n");
    std::vector<std::string> args = {"sort", dir.At(c.name), dir.At("OUT.IND"), "--memory", "1M"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProcessOutcome o = RunProgram(args);
    EXPECT_EQ(o.ExitCode(), 1);
    EXPECT_EQ(o.err, "vellumax: " + c.message + "\n  (" + dir.At(c.name) + ")" + c.line + "\n");
    EXPECT_EQ(dir.Read("OUT.IND"), "an older index file\r\n");
    EXPECT_EQ(Names(dir), (std::set<std::string>{c.name, "OUT.IND"}));
    EXPECT_TRUE(Names(tmp).empty());
    fs::remove(dir.At(c.name));
  }
}

// A TMPDIR that cannot take the work files is named, with its value, whatever is wrong with it;
// nothing is written.
std::string g_unwritable;

TEST_F(SortCommandTest, ATmpdirThatCannotTakeTheWorkFilesIsNamed) {
  dir.Write("IN.IND", Header("Unsorted") + Records(50));
  tmp.Write("file", "a regular file\n");
  g_unwritable = tmp.At("locked");
  tmp.MakeDir("locked");
  for (const std::string& value :
       {tmp.At("missing"), tmp.At("file"), std::string("/proc"), g_unwritable}) {
    SCOPED_TRACE(value);
    dir.Write("OUT.IND", "an older index file\r\n");
    setenv("TMPDIR", value.c_str(), 1);
    // Root writes where the mode forbids it: the directory's refusal comes through the seam.
    Host().open = [](const char* path, int flags, mode_t mode) {
      if (std::string(path).rfind(g_unwritable, 0) == 0) {
        errno = EACCES;
        return -1;
      }
      return ::open(path, flags, mode);
    };
    const Outcome o =
        RunCommand({"sort", dir.At("IN.IND"), dir.At("OUT.IND"), "--memory", "1", "--quiet"});
    ResetHost();
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("\n  (TMPDIR=" + value +
                         ")\n  The sort writes its work files to $TMPDIR: make it a directory "
                         "that can be written, or unset it.\n"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(dir.Read("OUT.IND"), "an older index file\r\n");
    EXPECT_EQ(Names(dir), (std::set<std::string>{"IN.IND", "OUT.IND"}));
  }
  // Without TMPDIR the same sort puts its work files beside the output.
  unsetenv("TMPDIR");
  const Outcome beside =
      RunCommand({"sort", dir.At("IN.IND"), dir.At("OUT.IND"), "--memory", "1", "--quiet"});
  EXPECT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(Names(dir), (std::set<std::string>{"IN.IND", "OUT.IND"}));
}

// Whether the process `pid` holds a file of `dir` open.
bool HoldsFileIn(pid_t pid, const TempDir& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::string to = fs::read_symlink(e.path(), ec).string();
    if (to.rfind(dir.path() + "/", 0) == 0) return true;
  }
  return false;
}

template <typename Check>
bool WaitFor(Check done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The sort reads from a pipe the test keeps open, having written runs for what came so far; the
// test stops it there.
class StoppedSortTest : public SortCommandTest {
 protected:
  void SetUp() override { Feed(); }
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (feed >= 0) close(feed);
    ResetHost();
  }
  // A new pipe IN.IND with the start of an input in it, and the old OUT.IND.
  void Feed() {
    if (feed >= 0) close(feed);
    fs::remove(dir.At("IN.IND"));
    dir.Write("OUT.IND", "the old contents\r\n");
    ASSERT_EQ(mkfifo(dir.At("IN.IND").c_str(), 0644), 0);
    feed = open(dir.At("IN.IND").c_str(), O_RDWR);
    ASSERT_GE(feed, 0);
    // Less than a pipe holds, more than the sort reads at once: it reads some blocks, then waits.
    std::string data = Header("Unsorted") + Records(1200);
    data.resize(60000);
    ASSERT_EQ(write(feed, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  }
  int Stop(int sig) {
    int status = 0;
    EXPECT_EQ(kill(pid, sig), 0);
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    pid = -1;
    return status;
  }
  void ExpectNothingLeft() {
    EXPECT_EQ(Names(dir), (std::set<std::string>{"IN.IND", "OUT.IND"}));
    EXPECT_EQ(dir.Read("OUT.IND"), "the old contents\r\n");
    EXPECT_TRUE(Names(tmp).empty());
  }

  int feed = -1;
  pid_t pid = -1;
};

TEST_F(StoppedSortTest, StoppedOrKilledItLeavesNoRunAndNoOutput) {
  for (const int sig : {SIGTERM, SIGINT, SIGKILL}) {
    SCOPED_TRACE(strsignal(sig));
    pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      execl(VX_BINARY, VX_BINARY, "sort", dir.At("IN.IND").c_str(), dir.At("OUT.IND").c_str(),
            "--memory", "64K", "--quiet", static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_TRUE(WaitFor([&] { return HoldsFileIn(pid, tmp); })) << "no run was written";
    EXPECT_TRUE(Names(tmp).empty()) << "a run file has a name";
    const int status = Stop(sig);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "wait status " << status;
    ExpectNothingLeft();
    Feed();
  }
}

// Where the file system has no unnamed files, the output has a temporary name, which the
// signal's handler removes, and each run file is unlinked as soon as it is made.
TEST_F(StoppedSortTest, WithoutUnnamedFilesTheSignalStillLeavesNothing) {
  pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 2);
    Host().open = [](const char* path, int flags, mode_t mode) {
      if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return ::open(path, flags, mode);
    };
    RunBatchCommand({"sort", dir.At("IN.IND"), dir.At("OUT.IND"), "--memory", "64K", "--quiet"});
    _exit(5);
  }
  ASSERT_TRUE(WaitFor([&] { return HoldsFileIn(pid, tmp); })) << "no run was written";
  // A run file has a name only between its making and its unlinking: no name lasts.
  const std::set<std::string> seen = Names(tmp);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::set<std::string> later = Names(tmp);
  for (const std::string& name : seen) EXPECT_EQ(later.count(name), 0u) << name << " kept its name";
  bool named_output = false;
  for (const std::string& n : Names(dir)) named_output |= n.find(".part") != std::string::npos;
  EXPECT_TRUE(named_output) << "the output is not in a named temporary file";
  const int status = Stop(SIGTERM);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
  ExpectNothingLeft();
}

}  // namespace
}  // namespace vx::test
