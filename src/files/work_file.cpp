/*
 * Makes a nameless scratch file and streams it back from its start. OpenWorkFile tries O_TMPFILE
 * first, then falls back to a unique name that is unlinked before the descriptor is returned.
 * CopyWorkFile reads through such a descriptor, 64 KiB at a time, into the sink.
 */
#include "files/work_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"
#include "files/signals_held.h"

namespace vx {
namespace {

constexpr int kNameTries = 100;

[[noreturn]] void Fail(int err, const std::string& directory) {
  throw Failure(err == ENOENT ? 76 : ErrorNumberForErrno(err), directory);
}

}  // namespace

int OpenWorkFile(const std::string& directory) {
  int fd = Host().open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // EISDIR and EOPNOTSUPP: a kernel or file system without unnamed files. Anything else is the
  // directory's own failure, which the named file would meet as well.
  if (errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL) Fail(errno, directory);
  static std::atomic<unsigned> serial{0};
  for (int tries = 0; tries < kNameTries; ++tries) {
    // The process id separates programs running at once, the atomic counter the threads of one. A
    // name already taken gives EEXIST, and the next turn tries a new number.
    const std::string name =
        directory + "/.vellumax-work-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    SignalsHeld held;
    fd = Host().open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      Fail(errno, directory);
    }
    if (Host().unlink(name.c_str()) != 0) {
      // Kept before close, which may overwrite errno.
      const int err = errno;
      Host().close(fd);
      Fail(err, directory);
    }
    return fd;
  }
  Fail(EEXIST, directory);
}

void CopyWorkFile(int fd, ByteSink& out, const std::string& name) {
  // Writing leaves the descriptor's offset behind the last byte, where a read would find nothing.
  if (lseek(fd, 0, SEEK_SET) != 0) throw Failure(ErrorNumberForErrno(errno), name);
  std::string buffer(1u << 16, '\0');
  for (;;) {
    const ssize_t got =
        RetryOnInterrupt([&] { return Host().read(fd, buffer.data(), buffer.size()); });
    if (got < 0) throw Failure(ErrorNumberForErrno(errno), name);
    if (got == 0) return;
    out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
}

}  // namespace vx
