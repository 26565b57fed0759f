// Work files have no name while they are used: made unnamed where the file system allows it,
// else made under a name and unlinked at once.
#include "files/work_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "files/failure.h"
#include "files/host_io.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class WorkFileTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetHost(); }
  // Writes and reads back through the descriptor, and closes it.
  static void ExpectUsable(int fd) {
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "runs", 4), 4);
    char back[4] = {};
    EXPECT_EQ(pread(fd, back, 4, 0), 4);
    EXPECT_EQ(std::string(back, 4), "runs");
    close(fd);
  }
  test::TempDir dir;
};

TEST_F(WorkFileTest, HasNoNameWhileItIsUsed) {
  const int fd = OpenWorkFile(dir.path());
  EXPECT_TRUE(fs::is_empty(dir.path()));
  ExpectUsable(fd);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(WorkFileTest, IsUnlinkedAtOnceWhereTheFileSystemHasNoUnnamedFiles) {
  static std::string made;
  made.clear();
  Host().open = [](const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
    if (flags & O_CREAT) made = path;
    return ::open(path, flags, mode);
  };
  const int fd = OpenWorkFile(dir.path());
  EXPECT_EQ(made.rfind(dir.path() + "/", 0), 0u) << made;
  EXPECT_TRUE(fs::is_empty(dir.path()));
  ExpectUsable(fd);
}

TEST_F(WorkFileTest, AMissingDirectoryIsNamed) {
  try {
    OpenWorkFile(dir.At("none"));
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 76);
    EXPECT_EQ(f.path, dir.At("none"));
  }
}

}  // namespace
}  // namespace vx
