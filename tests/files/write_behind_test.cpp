// Writing a file's buffers behind the work that fills them: the same bytes in the same order
// whatever the sizes written, a failed write thrown by a later call, and an abandoned output
// closed only once the bytes under way are done with.
#include "files/write_behind.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "files/byte_writer.h"
#include "files/failure.h"
#include "files/host_io.h"
#include "files/output_file.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

std::atomic<std::thread::id> g_test_thread;
std::atomic<int> g_writes_elsewhere{0};   // writes made by another thread than the test's
std::atomic<long long> g_fail_after{-1};  // bytes written before ENOSPC, -1 for never
std::atomic<long long> g_written{0};
std::atomic<int> g_write_delay_us{0};

ssize_t WatchedWrite(int fd, const void* bytes, size_t n) {
  if (std::this_thread::get_id() != g_test_thread.load()) ++g_writes_elsewhere;
  if (g_write_delay_us > 0) usleep(static_cast<useconds_t>(g_write_delay_us.load()));
  const long long limit = g_fail_after;
  if (limit >= 0) {
    const long long room = limit - g_written;
    if (room <= 0) {
      errno = ENOSPC;
      return -1;
    }
    if (static_cast<long long>(n) > room) n = static_cast<size_t>(room);
  }
  const ssize_t wrote = ::write(fd, bytes, n);
  if (wrote > 0) g_written += wrote;
  return wrote;
}

class WriteBehindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_test_thread = std::this_thread::get_id();
    g_writes_elsewhere = 0;
    g_fail_after = -1;
    g_written = 0;
    g_write_delay_us = 0;
    Host().write = WatchedWrite;
  }
  void TearDown() override { ResetHost(); }

  ByteWriter Open(const std::string& name) {
    const int fd = ::open(dir.At(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    return ByteWriter(fd, name);
  }

  test::TempDir dir;
};

// Numbered lines, so that a buffer written twice, lost or out of order shows.
std::string Lines(std::size_t size) {
  std::string s;
  for (int i = 0; s.size() < size; ++i) s += "\"record " + std::to_string(i) + "\",\"\",\"1\"\r\n";
  return s;
}

TEST_F(WriteBehindTest, TheFileHoldsTheBytesInOrderWhateverTheSizesWritten) {
  const std::string text = Lines(3u << 20);
  struct Case {
    const char* name;
    std::vector<std::size_t> pieces;  // their sizes, taken in turn; 1: a byte through Put
    unsigned long long from;
  };
  const Case cases[] = {
      {"bytes", {1}, 0},
      {"short lines", {37}, 0},
      {"pieces of a buffer", {65535}, 0},
      // A run longer than the buffer goes to the file at once, after the bytes under way.
      {"runs longer than a buffer among short lines", {70000, 40000, 40000, 5}, 0},
      {"short lines from 1 MB", {4093}, 1u << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_writes_elsewhere = 0;
    {
      ByteWriter w = Open("OUT");
      w.WriteBehindFrom(c.from);
      std::size_t turn = 0;
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t piece = c.pieces[turn++ % c.pieces.size()];
        if (piece == 1)
          w.Put(text[at]);
        else
          w.Write(std::string_view(text).substr(at, piece));
        at += piece;
      }
      EXPECT_EQ(w.BytesWritten(), text.size());
      w.Close();
    }
    EXPECT_TRUE(dir.Read("OUT") == text);
    EXPECT_GT(g_writes_elsewhere, 0) << "nothing was written behind";
  }
}

TEST_F(WriteBehindTest, BelowItsStartEveryBufferIsWrittenInStep) {
  const std::string text = Lines(1u << 20);
  ByteWriter w = Open("OUT");
  w.WriteBehindFrom(2u << 20);
  for (std::size_t at = 0; at < text.size(); at += 100)
    w.Write(std::string_view(text).substr(at, 100));
  w.Close();
  EXPECT_TRUE(dir.Read("OUT") == text);
  EXPECT_EQ(g_writes_elsewhere, 0);
}

TEST_F(WriteBehindTest, AFailedWriteBehindIsThrownByALaterCall) {
  const std::string text = Lines(2u << 20);
  g_fail_after = 300000;  // in the fifth buffer
  ByteWriter w = Open("OUT");
  w.WriteBehindFrom(0);
  int code = 0;
  try {
    for (std::size_t at = 0; at < text.size(); at += 100)
      w.Write(std::string_view(text).substr(at, 100));
    w.Close();
  } catch (const Failure& f) {
    code = f.code;
  }
  EXPECT_EQ(code, ErrorNumberForErrno(ENOSPC));
  EXPECT_EQ(dir.Read("OUT"), text.substr(0, 300000));
}

TEST_F(WriteBehindTest, AnOutputWrittenBehindReplacesItsTargetOnlyWhenComplete) {
  const std::string text = Lines(4u << 20);
  dir.Write("OUT", "old\r\n");
  {
    AtomicOutput out(dir.At("OUT"));
    out.Writer().WriteBehindFrom(0);
    for (std::size_t at = 0; at < text.size(); at += 60)
      out.Writer().Write(std::string_view(text).substr(at, 60));
    out.Commit();
  }
  EXPECT_TRUE(dir.Read("OUT") == text);
  EXPECT_GT(g_writes_elsewhere, 0);

  // Abandoned while a slow write is under way: the thread is waited for, the target stays.
  dir.Write("OUT", "old\r\n");
  g_write_delay_us = 2000;
  {
    AtomicOutput out(dir.At("OUT"));
    out.Writer().WriteBehindFrom(0);
    for (std::size_t at = 0; at < (2u << 20); at += 60)
      out.Writer().Write(std::string_view(text).substr(at, 60));
  }
  EXPECT_EQ(dir.Read("OUT"), "old\r\n");
  const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  EXPECT_EQ(entries, 1) << "a temporary file was left";

  // A full disk while writing behind: the commit fails and the target stays.
  g_write_delay_us = 0;
  g_written = 0;
  g_fail_after = (3u << 20) / 2;
  try {
    AtomicOutput out(dir.At("OUT"));
    out.Writer().WriteBehindFrom(0);
    for (std::size_t at = 0; at < text.size(); at += 60)
      out.Writer().Write(std::string_view(text).substr(at, 60));
    out.Commit();
    ADD_FAILURE() << "the commit went through";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, ErrorNumberForErrno(ENOSPC));
  }
  EXPECT_EQ(dir.Read("OUT"), "old\r\n");
}

}  // namespace
}  // namespace vx
