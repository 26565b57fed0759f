// The names that stand for a descriptor of this process, however they are reached, and the names
// that only look like one.
#include "files/followed_name.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class FollowedNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("FILE.IND", "x");
    fd = open(dir.At("FILE.IND").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 3);
  }
  void TearDown() override { close(fd); }
  test::TempDir dir;
  int fd = -1;  // a descriptor of the test's own, above the standard three
};

TEST_F(FollowedNameTest, DescriptorsByEveryName) {
  const std::string n = std::to_string(fd);
  fs::create_symlink("/dev/stdout", dir.At("OUT.PRT"));  // a link of the user's to one
  fs::create_symlink("/proc/self/fd", dir.At("fds"));    // a directory of descriptors
  fs::create_symlink("/dev/fd", dir.At("devfd"));
  const struct {
    std::string name;
    int descriptor;
  } cases[] = {
      {"/dev/stdin", 0},
      {"/dev/stdout", 1},
      {"/dev/stderr", 2},
      {"/dev/fd/" + n, fd},
      {"/proc/self/fd/" + n, fd},
      {"/proc/thread-self/fd/" + n, fd},
      {"/proc/" + std::to_string(getpid()) + "/fd/" + n, fd},
      {"/proc/self/./fd/" + n, fd},
      {dir.At("OUT.PRT"), 1},
      {dir.At("fds/" + n), fd},
      {dir.At("devfd/" + n), fd},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescriptorOfName(c.name), std::optional<int>(c.descriptor)) << c.name;
    EXPECT_EQ(FollowName(c.name).error, 0) << c.name;
  }
}

TEST_F(FollowedNameTest, NamesThatAreNoDescriptor) {
  fs::create_symlink(dir.At("FILE.IND"), dir.At("LINK.IND"));
  for (const std::string& name :
       {std::string("-"), dir.At("FILE.IND"), dir.At("LINK.IND"), dir.At("MISSING.IND"),
        std::string("/dev/null"), std::string("/proc/self/fdinfo/1"),
        "/dev/fd/0" + std::to_string(fd), std::string("/dev/fd/x")}) {
    EXPECT_EQ(DescriptorOfName(name), std::nullopt) << name;
  }
  // A link is followed to the file itself.
  const FollowedName linked = FollowName(dir.At("LINK.IND"));
  EXPECT_EQ(linked.path, dir.At("FILE.IND"));
  ASSERT_TRUE(linked.info.has_value());
  EXPECT_TRUE(S_ISREG(linked.info->st_mode));
}

TEST_F(FollowedNameTest, ALinkToNothingAndACircleOfLinks) {
  fs::create_symlink("NEW.PRT", dir.At("DANGLING.PRT"));
  const FollowedName dangling = FollowName(dir.At("DANGLING.PRT"));
  EXPECT_EQ(dangling.path, dir.At("NEW.PRT"));
  EXPECT_FALSE(dangling.info.has_value());  // the file it leads to is still to be made
  EXPECT_EQ(dangling.error, 0);

  fs::create_symlink("B.PRT", dir.At("A.PRT"));
  fs::create_symlink("A.PRT", dir.At("B.PRT"));
  EXPECT_EQ(FollowName(dir.At("A.PRT")).error, ELOOP);
}

TEST_F(FollowedNameTest, ADescriptorNotOpenIsNotFound) {
  const int closed = dup(fd);
  ASSERT_GE(closed, 0);
  close(closed);
  EXPECT_EQ(DuplicateDescriptor(closed), -1);
  EXPECT_EQ(errno, ENOENT);
  const int copy = DuplicateDescriptor(fd);
  ASSERT_GE(copy, 0);
  EXPECT_NE(fcntl(copy, F_GETFD) & FD_CLOEXEC, 0);
  close(copy);
}

}  // namespace
}  // namespace vx
