// Names that stand for a descriptor (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N, and
// /dev/stdin to read): each command writes and reads through the descriptor, as for "-", so that
// a file opened to append keeps what it held and a pipe gets the output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "an older line of the log\r\n";

// A pipe whose reading end never waits.
void MakePipe(int ends[2]) {
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
}

// What is in a pipe now, the write end closed first.
std::string Drain(int read_end) {
  std::string got;
  char buf[4096];
  for (ssize_t n; (n = read(read_end, buf, sizeof buf)) > 0;) got.append(buf, n);
  return got;
}

class DescriptorNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("GOOD.IND", Header() + kRecords);
    dir.Write("UNSORTED.IND",
              Header("Unsorted") + "\"pear\",\"\",\"7\"\r\n\"apple\",\"\",\"12\"\r\n");
    // What each command writes, to a plain file.
    for (const auto& [args, ref] :
         {std::pair{Format(dir.At("REF")), &formatted}, std::pair{Sort(dir.At("REF")), &sorted}}) {
      const Outcome o = RunCommand(args);
      ASSERT_EQ(o.status, 0) << o.err;
      *ref = dir.Read("REF");
      ASSERT_FALSE(ref->empty());
      fs::remove(dir.At("REF"));
    }
    names = Names();
  }

  std::vector<std::string> Format(const std::string& out) const {
    return {"format", dir.At("GOOD.IND"), out, "--quiet"};
  }
  std::vector<std::string> Sort(const std::string& out) const {
    return {"sort", dir.At("UNSORTED.IND"), out, "--quiet"};
  }

  // A log that holds a line already, opened to append as a shell's ">>" does.
  int OpenLog() const {
    dir.Write("log.txt", kOld);
    return open(dir.At("log.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  }

  std::set<std::string> Names() const {
    std::set<std::string> all;
    for (const auto& e : fs::directory_iterator(dir.path())) all.insert(e.path().filename());
    return all;
  }

  // The sort's header says when it was made; the lines after it are the records.
  static std::string Records(const std::string& index) {
    std::size_t at = 0;
    for (int line = 0; line < 12 && at != std::string::npos; ++line) at = index.find('\n', at + 1);
    return at == std::string::npos ? "" : index.substr(at + 1);
  }

  TempDir dir;
  std::string formatted, sorted;
  std::set<std::string> names;
};

// The standard streams of the program, by each of their names, a log opened to append and a pipe
// behind them.
TEST_F(DescriptorNamesTest, TheStandardStreamsAreWrittenThrough) {
  const struct {
    const char* name;
    bool err;  // the name is standard error's, else standard output's
  } streams[] = {{"/dev/stdout", false},
                 {"/dev/stderr", true},
                 {"/proc/self/fd/1", false},
                 {"/dev/fd/2", true}};
  for (const auto& s : streams) {
    SCOPED_TRACE(s.name);
    const int log = OpenLog();
    ASSERT_GE(log, 0);
    Streams appended;
    (s.err ? appended.err : appended.out) = log;
    ProcessOutcome p = RunProgramOn(Format(s.name), appended);
    close(log);
    EXPECT_EQ(p.ExitCode(), 0) << p.err;
    EXPECT_TRUE(dir.Read("log.txt") == kOld + formatted) << dir.Read("log.txt");

    int pipe_ends[2];
    MakePipe(pipe_ends);
    Streams piped;
    (s.err ? piped.err : piped.out) = pipe_ends[1];
    p = RunProgramOn(Sort(s.name), piped);  // the output fits in the pipe
    close(pipe_ends[1]);
    EXPECT_EQ(p.ExitCode(), 0) << p.err;
    EXPECT_EQ(Records(Drain(pipe_ends[0])), Records(sorted));
    close(pipe_ends[0]);
    fs::remove(dir.At("log.txt"));
    EXPECT_EQ(Names(), names);
  }
}

// A descriptor of any number, a pipe or a file behind it. The sort, in small runs, puts its work
// files where a stream's would go, not into /proc.
TEST_F(DescriptorNamesTest, ADescriptorOfTheTestIsWrittenThrough) {
  const struct NoTmpdir {
    NoTmpdir() : had(getenv("TMPDIR") != nullptr), saved(had ? getenv("TMPDIR") : "") {
      unsetenv("TMPDIR");
    }
    ~NoTmpdir() {
      if (had) setenv("TMPDIR", saved.c_str(), 1);
    }
    bool had;
    std::string saved;
  } no_tmpdir;
  for (const char* form : {"/proc/self/fd/", "/dev/fd/"}) {
    SCOPED_TRACE(form);
    const int log = OpenLog();
    ASSERT_GE(log, 3);
    Outcome o = RunCommand(Format(form + std::to_string(log)));
    EXPECT_EQ(o.status, 0) << o.err;
    std::vector<std::string> args = Sort(form + std::to_string(log));
    args.insert(args.end(), {"--memory", "1K"});
    o = RunCommand(args);
    EXPECT_EQ(o.status, 0) << o.err;
    close(log);
    const std::string got = dir.Read("log.txt");
    EXPECT_EQ(got.substr(0, kOld.size() + formatted.size()), kOld + formatted);
    EXPECT_EQ(Records(got.substr(std::min(got.size(), kOld.size() + formatted.size()))),
              Records(sorted));

    int pipe_ends[2];
    MakePipe(pipe_ends);
    o = RunCommand(Format(form + std::to_string(pipe_ends[1])));
    close(pipe_ends[1]);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(Drain(pipe_ends[0]) == formatted);
    close(pipe_ends[0]);
    fs::remove(dir.At("log.txt"));
    EXPECT_EQ(Names(), names);
  }
}

// /dev/stdin is standard input: read where it stands (a socket, which cannot be opened by its
// name), one of the inputs at most, and a split of it needs a name for its parts.
TEST_F(DescriptorNamesTest, StandardInputByItsNameIsStandardInput) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const std::string index = dir.Read("GOOD.IND");
  ASSERT_EQ(write(ends[1], index.data(), index.size()), static_cast<ssize_t>(index.size()));
  close(ends[1]);
  Outcome o = RunCommand({"format", "/proc/self/fd/" + std::to_string(ends[0]), dir.At("OUT.PRT")});
  close(ends[0]);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(dir.Read("OUT.PRT") == formatted);

  const std::string good = dir.At("GOOD.IND");
  ProcessOutcome p = RunProgram({"merge", "/dev/stdin", "-", dir.At("M.IND")}, good);
  EXPECT_EQ(p.ExitCode(), 2) << p.err;
  EXPECT_NE(p.err.find("only one input can be standard input"), std::string::npos) << p.err;
  dir.MakeDir("parts");
  p = RunProgram({"split", "/dev/stdin", dir.At("parts")}, good);
  EXPECT_EQ(p.ExitCode(), 2) << p.err;
  EXPECT_NE(p.err.find("needs --name NAME"), std::string::npos) << p.err;
  EXPECT_TRUE(fs::is_empty(dir.At("parts")));
  p = RunProgram({"split", "/dev/stdin", dir.At("parts"), "--name", "BOOK", "--quiet"}, good);
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  EXPECT_EQ(
      dir.Read("parts/BOOK01.IND").substr(dir.Read("parts/BOOK01.IND").size() - kRecords.size()),
      kRecords);
  EXPECT_EQ(dir.Read("M.IND"), "<missing>");
}

}  // namespace
}  // namespace vx::test
