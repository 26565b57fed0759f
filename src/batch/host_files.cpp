/*
 * Turns a path from the command line into an open reader or into an answer about the file behind
 * it. Where a name can stand for a descriptor, that is settled first: the descriptor is then
 * duplicated or given to fstat, and any other name goes to open or stat. OpenRegularFile skips
 * that step and opens the name itself. The tests for one file under two names compare what the
 * host reports at that moment, and nothing is remembered between calls.
 */
#include "batch/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "batch/batch_support.h"
#include "files/failure.h"
#include "files/followed_name.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"

namespace vx {
namespace {

// The descriptor a name stands for: "-" the standard stream `standard_fd`, a descriptor's name
// (/dev/stdin, /proc/self/fd/N) its descriptor.
std::optional<int> DescriptorOf(const std::string& path, int standard_fd) {
  if (path == kStandardStream) return standard_fd;
  return DescriptorOfName(path);
}

// What the host says of a path, or of the descriptor it stands for.
std::optional<struct stat> StatOf(const std::string& path, int standard_fd) {
  struct stat sb {};
  const std::optional<int> fd = DescriptorOf(path, standard_fd);
  const int r = fd ? Host().fstat(*fd, &sb) : Host().stat(path.c_str(), &sb);
  // Any failure becomes nullopt, so a missing file and an unreadable one look alike to the
  // callers.
  if (r != 0) return std::nullopt;
  return sb;
}

bool SameHostFile(const std::optional<struct stat>& a, const std::optional<struct stat>& b) {
  // Inode numbers are unique only within one device, so both must match. An output that does not
  // exist yet has no stat and equals nothing.
  return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino &&
         !(S_ISCHR(a->st_mode) && S_ISCHR(b->st_mode));
}

}  // namespace

ByteReader OpenHostFile(const std::string& path) {
  const std::optional<int> stream = DescriptorOf(path, STDIN_FILENO);
  // The reader gets a duplicate, so closing it leaves the process's own stream open.
  const int fd =
      stream ? DuplicateDescriptor(*stream)
             : RetryOnInterrupt([&] { return Host().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0); });
  if (fd < 0) throw Failure(ReadErrorNumberForErrno(errno), path);
  struct stat sb {};
  // Opening a directory read-only succeeds, so it has to be refused here.
  if (Host().fstat(fd, &sb) == 0 && S_ISDIR(sb.st_mode)) {
    Host().close(fd);
    throw Failure(75, path);
  }
  return ByteReader::FromDescriptor(fd, path);
}

ByteReader OpenRegularFile(const std::string& path) {
  // O_NONBLOCK keeps the open of a pipe from waiting for a writer; a regular file ignores it.
  const int fd = Host().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) throw Failure(ReadErrorNumberForErrno(errno), path);
  struct stat sb {};
  if (Host().fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    Host().close(fd);
    throw Failure(75, path);
  }
  return ByteReader::FromDescriptor(fd, path);
}

std::uint64_t FileSize(const std::string& path) {
  const std::optional<struct stat> sb = StatOf(path, STDIN_FILENO);
  if (!sb || !S_ISREG(sb->st_mode)) return 0;
  return static_cast<std::uint64_t>(sb->st_size);
}

bool IsStreamName(const std::string& path) {
  return path == kStandardStream || DescriptorOfName(path).has_value();
}

void RefuseTwoStandardInputs(const std::vector<std::string>& inputs) {
  int n = 0;
  // An ordinary path yields nullopt, which never equals STDIN_FILENO; "-" with "/dev/stdin" gives
  // n = 2 and is refused.
  for (const std::string& in : inputs) n += DescriptorOf(in, STDIN_FILENO) == STDIN_FILENO ? 1 : 0;
  if (n > 1) throw UsageError("only one input can be standard input (-)");
}

bool SameInputs(const std::string& a, const std::string& b) {
  return a == b || SameHostFile(StatOf(a, STDIN_FILENO), StatOf(b, STDIN_FILENO));
}

bool OutputIsInput(const std::string& input, const std::string& output) {
  // "-" for both goes on to the descriptors, which still catches one file redirected to both
  // streams.
  if (input == output && input != kStandardStream) return true;
  return SameHostFile(StatOf(input, STDIN_FILENO), StatOf(output, STDOUT_FILENO));
}

std::optional<std::string> Tmpdir() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp == nullptr || *tmp == '\0') return std::nullopt;
  return tmp;
}

std::string WorkDirectory(const std::string& output) {
  if (const std::optional<std::string> tmp = Tmpdir()) return *tmp;
  if (IsStreamName(output)) return "/tmp";
  struct stat sb {};
  if (stat(output.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode)) return "/tmp";
  const std::size_t slash = output.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "/out.ind" has its slash at 0, where substr would give an empty name; "a/b.ind" gives "a".
  return slash == 0 ? "/" : output.substr(0, slash);
}

}  // namespace vx
