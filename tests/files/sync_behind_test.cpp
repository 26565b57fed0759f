// Syncing a file behind its writing: the syncs asked for by steps, their failures kept for the
// end, and an output that replaces its target only once every sync has succeeded.
#include "files/sync_behind.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/output_file.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

std::atomic<int> g_data_syncs{0};
std::atomic<int> g_failing_sync{0};  // the number of the data sync that fails, 0 for none

int CountedDataSync(int fd) {
  if (++g_data_syncs == g_failing_sync) {
    errno = EIO;
    return -1;
  }
  return ::fdatasync(fd);
}

// Waits (at most five seconds) until `n` data syncs have been made.
bool SyncsMade(int n) {
  for (int i = 0; i < 5000 && g_data_syncs < n; ++i) usleep(1000);
  return g_data_syncs >= n;
}

class SyncBehindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_data_syncs = 0;
    g_failing_sync = 0;
    Host().fdatasync = CountedDataSync;
  }
  void TearDown() override { ResetHost(); }
  test::TempDir dir;
};

TEST_F(SyncBehindTest, SyncsEachTimeAStepMoreIsWritten) {
  const int fd = ::open(dir.At("F").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  {
    SyncBehind sync(fd, 100);
    sync.Written(99);  // less than a step: no thread, no sync
    EXPECT_EQ(sync.Finish(), 0);
    EXPECT_EQ(g_data_syncs, 0);
  }
  {
    SyncBehind sync(fd, 100);
    sync.Written(100);
    EXPECT_TRUE(SyncsMade(1));
    sync.Written(150);  // half a step more: nothing asked
    sync.Written(200);
    EXPECT_TRUE(SyncsMade(2));
    EXPECT_EQ(sync.Finish(), 0);
    EXPECT_EQ(g_data_syncs, 2);
  }
  ::close(fd);
}

TEST_F(SyncBehindTest, KeepsTheFirstFailureForTheEnd) {
  const int fd = ::open(dir.At("F").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  g_failing_sync = 1;
  SyncBehind sync(fd, 10);
  sync.Written(10);
  EXPECT_TRUE(SyncsMade(1));
  sync.Written(20);  // the next sync succeeds
  EXPECT_TRUE(SyncsMade(2));
  EXPECT_EQ(sync.Finish(), EIO);
  EXPECT_EQ(sync.Finish(), EIO);  // told again
  ::close(fd);
}

// More than one step of the output's syncs behind the writing (8 MB).
const std::string& LargeContents() {
  static const std::string text = [] {
    std::string s;
    for (int i = 0; s.size() < (20u << 20); ++i) s += "\"line " + std::to_string(i) + "\"\r\n";
    return s;
  }();
  return text;
}

TEST_F(SyncBehindTest, ALargeOutputIsSyncedWhileItIsWritten) {
  dir.Write("OUT", "old\r\n");
  AtomicOutput out(dir.At("OUT"));
  out.Writer().Write(LargeContents());
  EXPECT_TRUE(SyncsMade(1));  // before the output is complete
  out.Commit();
  EXPECT_TRUE(dir.Read("OUT") == LargeContents());
}

TEST_F(SyncBehindTest, AFailedSyncBehindTheWritingLeavesTheTargetAsItWas) {
  dir.Write("OUT", "old\r\n");
  g_failing_sync = 1;
  {
    AtomicOutput out(dir.At("OUT"));
    out.Writer().Write(LargeContents());
    EXPECT_TRUE(SyncsMade(1));
    try {
      out.Commit();
      ADD_FAILURE() << "the commit went through";
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, ErrorNumberForErrno(EIO));
    }
  }
  EXPECT_EQ(dir.Read("OUT"), "old\r\n");
}

}  // namespace
}  // namespace vx
