/*
 * Follows a host name one link at a time, so that a name standing for an open descriptor is
 * noticed before its link is read. Each round tests the spelling first, then asks lstat, then
 * checks whether the link sits in this process's descriptor directory; only after that is the
 * link's text followed. The file lookups go through Host(), while the duplication calls fcntl
 * directly.
 */
#include "files/followed_name.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "files/host_io.h"

namespace vx {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path
// Nine digits keep the value at 999999999 or less, so the sum in EntryNumber cannot overflow a
// 32-bit int.
constexpr std::size_t kMaxDigits = 9;

std::string_view DirectoryOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  // For "/a" the text before the slash is empty, so the root is given by name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string_view BaseOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The number a descriptor's entry is named by: digits, without a leading zero.
std::optional<int> EntryNumber(std::string_view base) {
  if (base.empty() || base.size() > kMaxDigits || (base[0] == '0' && base.size() > 1))
    return std::nullopt;
  int n = 0;
  for (const char c : base) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The names of a descriptor as they are spelt, which hold even where /proc is not mounted.
std::optional<int> SpeltDescriptor(const std::string& path) {
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  const std::string_view dir = DirectoryOf(path);
  if (dir == "/dev/fd" || dir == "/proc/self/fd" || dir == "/proc/thread-self/fd" ||
      dir == "/proc/" + std::to_string(getpid()) + "/fd")
    return EntryNumber(BaseOf(path));
  return std::nullopt;
}

// A link that is an entry of this process's /proc/self/fd, reached through a directory of another
// name (a link to /dev/fd, "/proc/self/./fd").
std::optional<int> DescriptorEntry(const std::string& link) {
  const std::optional<int> n = EntryNumber(BaseOf(link));
  if (!n) return std::nullopt;
  struct stat dir {};
  struct stat own {};
  const std::string directory(DirectoryOf(link));
  if (Host().stat(directory.c_str(), &dir) != 0 || Host().stat("/proc/self/fd", &own) != 0)
    return std::nullopt;
  if (dir.st_dev != own.st_dev || dir.st_ino != own.st_ino) return std::nullopt;
  return n;
}

}  // namespace

FollowedName FollowName(const std::string& start) {
  FollowedName name;
  name.path = start;
  for (int links = 0;; ++links) {
    if ((name.descriptor = SpeltDescriptor(name.path))) return name;
    struct stat st;
    if (Host().lstat(name.path.c_str(), &st) != 0) {
      // A missing name is no error: a dangling link ends here with `path` set to the name it
      // points to and `info` empty.
      if (errno != ENOENT) name.error = errno;
      return name;
    }
    if (!S_ISLNK(st.st_mode)) {
      name.info = st;
      return name;
    }
    // This must come before readlink, since the text behind a pipe's entry names no file that
    // could be followed.
    if ((name.descriptor = DescriptorEntry(name.path))) return name;
    if (links == kMaxLinks) {
      name.error = ELOOP;
      return name;
    }
    char buf[PATH_MAX];
    const ssize_t n = Host().readlink(name.path.c_str(), buf, sizeof buf);
    if (n < 0) {
      name.error = errno;
      return name;
    }
    // readlink cuts a long text without saying so, so a full buffer counts as too long.
    if (n == 0 || static_cast<std::size_t>(n) >= sizeof buf) {
      name.error = ENAMETOOLONG;
      return name;
    }
    const std::string link(buf, static_cast<std::size_t>(n));
    // From "/a/b" a link "../c" gives "/a/../c"; the dots are left for the kernel to resolve.
    name.path = link[0] == '/' ? link : std::string(DirectoryOf(name.path)) + "/" + link;
  }
}

std::optional<int> DescriptorOfName(const std::string& path) {
  if (path == "-") return std::nullopt;
  return FollowName(path).descriptor;
}

int DuplicateDescriptor(int fd) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0 && errno == EBADF) errno = ENOENT;
  return copy;
}

}  // namespace vx
