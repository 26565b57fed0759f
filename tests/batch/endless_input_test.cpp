// Inputs that never end (a device such as /dev/zero, here a FIFO fed without end): each command
// refuses them with its error after reading no more than its limit, and never reads forever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_command.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

// A FIFO that a thread feeds with `first`, then `fill` bytes without end, until the reader goes
// away (or, so that a reader that reads forever fails the test instead of hanging it, `kCap`
// bytes have gone).
class EndlessFifo {
 public:
  static constexpr std::uint64_t kCap = 256ull << 20;

  EndlessFifo(std::string path, std::string first, char fill) : path_(std::move(path)) {
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    writer_ = std::thread([this, first, fill] {
      const int fd = ::open(path_.c_str(), O_WRONLY);
      if (fd < 0) return;
      const std::string chunk(1 << 16, fill);
      std::string_view next = first;
      while (written_ < kCap) {
        if (next.empty()) next = chunk;
        const ssize_t n = ::write(fd, next.data(), next.size());
        if (n <= 0) break;  // the reader has closed its end
        written_ += static_cast<std::uint64_t>(n);
        next.remove_prefix(static_cast<std::size_t>(n));
      }
      ::close(fd);
    });
  }
  ~EndlessFifo() {
    // A command that never opened the FIFO leaves the writer waiting for a reader: be one for a
    // moment (the writer's open counts the opening even when it is already closed again), so
    // that its first write finds no reader.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    writer_.join();
  }
  std::uint64_t Written() const { return written_; }

 private:
  std::string path_;
  std::atomic<std::uint64_t> written_{0};
  std::thread writer_;
};

std::string ValidHeader() {
  std::string h;
  for (const char* line :
       {"*** FILE HEADER [DO NOT MODIFY] ***", "SCRIVO version:", "     \"8.02\"",
        "Last item entered:", "     \"x\",\"\",\"1\"",
        "Date, time, status:", "     \"01-02-2026\",\"10:00:00\",\"Sorted\"",
        "Sort parameters:", "     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"",
        "Words to be ignored in sorting:", "     \"a\",\"the\"",
        "*** USER'S DATA FOLLOWS BELOW ***"})
    h += std::string(line) + "\r\n";
  return h;
}

struct EndlessCase {
  const char* what;
  std::string first;  // what the FIFO sends before its endless bytes
  char fill;
  std::vector<std::string> args;  // FIFO stands for the FIFO, LINK for a link to it
  const char* message;            // part of the error reported
};

TEST(EndlessInputTest, RefusedAtTheLimitOfWhatIsRead) {
  std::signal(SIGPIPE, SIG_IGN);  // the writer learns from EPIPE that the reader went away
  const EndlessCase cases[] = {
      {"format, bytes 0 from the start", "", '\0', {"format", "FIFO", "OUT.PRT"}, "corrupted"},
      {"format through a link", "", '\0', {"format", "LINK", "OUT.PRT"}, "corrupted"},
      {"merge, first file", "", '\0', {"merge", "FIFO", "GOOD.IND", "OUT.IND"}, "corrupted"},
      {"merge, second file", "", 'x', {"merge", "GOOD.IND", "FIFO", "OUT.IND"}, "corrupted"},
      {"convert", "", '\0', {"convert", "FIFO", "OUT.IND"}, "not an old"},
      {"format, a record line of blanks", ValidHeader(), ' ', {"format", "FIFO", "OUT.PRT"}, "230"},
      {"merge, a record line of blanks",
       ValidHeader(),
       ' ',
       {"merge", "GOOD.IND", "FIFO", "OUT.IND"},
       "230"},
  };
  for (const EndlessCase& c : cases) {
    test::TempDir dir;
    dir.Write("GOOD.IND", ValidHeader() + "\"apple\",\"\",\"12\"\r\n\"pear\",\"\",\"7\"\r\n");
    std::filesystem::create_symlink(dir.At("FIFO"), dir.At("LINK"));
    std::vector<std::string> args;
    for (const std::string& a : c.args)
      args.push_back(a == "format" || a == "merge" || a == "convert" ? a : dir.At(a));
    int status = 0;
    std::string err;
    std::uint64_t written = 0;
    {
      EndlessFifo fifo(dir.At("FIFO"), c.first, c.fill);
      testing::internal::CaptureStderr();
      status = RunBatchCommand(args);
      err = testing::internal::GetCapturedStderr();
      // The command has closed the FIFO: what it read is all the writer could send.
      const int fd = ::open(dir.At("FIFO").c_str(), O_RDONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      written = fifo.Written();
    }
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    EXPECT_LT(written, 8u << 20) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.At("OUT.PRT"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.At("OUT.IND"))) << c.what;
  }
  std::signal(SIGPIPE, SIG_DFL);
}

}  // namespace
}  // namespace vx
