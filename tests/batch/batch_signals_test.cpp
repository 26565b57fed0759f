// A command stopped while it writes: on SIGHUP, SIGINT, SIGPIPE and SIGTERM its temporary file
// goes and it dies of the signal; killed outright it leaves nothing either, since the temporary
// file has no name while it is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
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
#include "files/output_file.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path()))
    names.insert(e.path().filename().string());
  return names;
}

bool HasTemporaryName(const TempDir& dir) {
  for (const std::string& name : Names(dir))
    if (name.find(".part") != std::string::npos) return true;
  return false;
}

// Waits up to a few seconds for `done`.
template <typename Check>
bool WaitFor(Check done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool StillRunning(pid_t pid) {
  int status;
  return waitpid(pid, &status, WNOHANG) == 0;
}

// A child of this test that has the handlers of a command and an output in progress in a named
// temporary file (the file system here is made one without unnamed files), waiting to be stopped.
pid_t StartWritingChild(const TempDir& dir, bool ignore_hangup) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    if (ignore_hangup) signal(SIGHUP, SIG_IGN);  // as under nohup
    RemoveTemporaryOutputsOnSignals();
    Host().open = [](const char* path, int flags, mode_t mode) {
      if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return ::open(path, flags, mode);
    };
    try {
      AtomicOutput out(dir.At("OUT.PRT"));
      out.Writer().Write("part of the new contents");
      out.Writer().Flush();
      if (write(ready[1], "r", 1) != 1) _exit(3);
      for (;;) pause();
    } catch (...) {
      _exit(4);
    }
  }
  close(ready[1]);
  char c = 0;
  const bool started = read(ready[0], &c, 1) == 1;
  close(ready[0]);
  if (!started) {
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

TEST(BatchSignalsTest, EachStopSignalRemovesTheTemporaryFile) {
  for (const int sig : {SIGHUP, SIGINT, SIGPIPE, SIGTERM}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    dir.Write("OUT.PRT", "the old contents\r\n");
    const pid_t pid = StartWritingChild(dir, false);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(HasTemporaryName(dir)) << "the output is not in a named temporary file";
    ASSERT_EQ(kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "wait status " << status;
    EXPECT_EQ(Names(dir), std::set<std::string>{"OUT.PRT"});
    EXPECT_EQ(dir.Read("OUT.PRT"), "the old contents\r\n");
  }
}

TEST(BatchSignalsTest, AnIgnoredHangupStaysIgnored) {
  TempDir dir;
  const pid_t pid = StartWritingChild(dir, true);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGHUP), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(StillRunning(pid));
  EXPECT_TRUE(HasTemporaryName(dir));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(HasTemporaryName(dir));
}

// The program reads its input from a pipe the test keeps open, so that it stops in the middle of
// its output; the output is then open, and the test looks at the directory and stops it.
class StoppedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("OUT.PRT", "the old contents\r\n");
    ASSERT_EQ(mkfifo(dir.At("IN.IND").c_str(), 0644), 0);
    feed = open(dir.At("IN.IND").c_str(), O_RDWR);
    ASSERT_GE(feed, 0);
    const std::string data = Header() + kRecords;
    ASSERT_EQ(write(feed, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      execl(VX_BINARY, VX_BINARY, "format", dir.At("IN.IND").c_str(), dir.At("OUT.PRT").c_str(),
            "--quiet", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  void TearDown() override {
    if (pid > 0 && StillRunning(pid)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (feed >= 0) close(feed);
  }

  // Whether the program holds a file of the directory open for writing (its output).
  bool OutputOpen() const {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fds, ec)) {
      const std::string to = fs::read_symlink(e.path(), ec).string();
      if (to.rfind(dir.path() + "/", 0) == 0 && to != dir.At("IN.IND")) return true;
    }
    return false;
  }

  int Stop(int sig) {
    int status = 0;
    EXPECT_EQ(kill(pid, sig), 0);
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    pid = -1;
    return status;
  }

  TempDir dir;
  int feed = -1;
  pid_t pid = -1;
};

TEST_F(StoppedProgramTest, KilledOutrightItLeavesNothingVisible) {
  ASSERT_TRUE(WaitFor([&] { return OutputOpen(); })) << "the program never opened its output";
  EXPECT_EQ(Names(dir), (std::set<std::string>{"IN.IND", "OUT.PRT"}));
  const int status = Stop(SIGKILL);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(Names(dir), (std::set<std::string>{"IN.IND", "OUT.PRT"}));
  EXPECT_EQ(dir.Read("OUT.PRT"), "the old contents\r\n");
}

TEST_F(StoppedProgramTest, TerminatedItDiesOfTheSignalAndTheOldFileStays) {
  ASSERT_TRUE(WaitFor([&] { return OutputOpen(); })) << "the program never opened its output";
  const int status = Stop(SIGTERM);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
  EXPECT_EQ(Names(dir), (std::set<std::string>{"IN.IND", "OUT.PRT"}));
  EXPECT_EQ(dir.Read("OUT.PRT"), "the old contents\r\n");
}

}  // namespace
}  // namespace vx::test
