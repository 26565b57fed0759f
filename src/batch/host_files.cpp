#include "batch/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"

namespace vx {
namespace {

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

AtomicOutput::AtomicOutput(std::string target) : target_(std::move(target)) {
  std::string pattern = DirectoryOf(target_) + "/." + BaseOf(target_) + ".partXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  // A directory that is not there is "Path not found", not a missing file.
  if (fd < 0) throw Failure(errno == ENOENT ? 76 : ErrorNumberForErrno(errno), target_);
  temp_ = name.data();
  // mkstemp makes the file private; an output gets the usual permissions.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  writer_.emplace(fd, target_);
}

AtomicOutput::~AtomicOutput() {
  if (!committed_) {
    writer_.reset();
    if (!temp_.empty()) Host().unlink(temp_.c_str());
  }
}

void AtomicOutput::Commit() {
  writer_->Close();
  if (Host().rename(temp_.c_str(), target_.c_str()) != 0)
    throw Failure(ErrorNumberForErrno(errno), target_);
  committed_ = true;
}

ByteReader OpenHostFile(const std::string& path) {
  const int fd =
      RetryOnInterrupt([&] { return Host().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0); });
  if (fd < 0) throw Failure(ErrorNumberForErrno(errno), path);
  struct stat sb {};
  if (Host().fstat(fd, &sb) == 0 && S_ISDIR(sb.st_mode)) {
    Host().close(fd);
    throw Failure(75, path);
  }
  return ByteReader::FromDescriptor(fd, path);
}

std::uint64_t FileSize(const std::string& path) {
  struct stat sb {};
  if (Host().stat(path.c_str(), &sb) != 0) return 0;
  return static_cast<std::uint64_t>(sb.st_size);
}

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (Host().stat(a.c_str(), &sa) != 0 || Host().stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace vx
