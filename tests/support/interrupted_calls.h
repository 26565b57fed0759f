// Host calls that a signal interrupts: each fails with EINTR, having done nothing, as many times
// as asked, and then is the real call.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/host_io.h"

namespace vx::test {

struct Interruptions {
  int open = 0;
  int read = 0;
  int write = 0;
  bool operator==(const Interruptions&) const = default;
};

// The interruptions still to come.
inline Interruptions& PendingInterruptions() {
  static Interruptions pending;
  return pending;
}

inline bool Interrupt(int& pending) {
  if (pending == 0) return false;
  --pending;
  errno = EINTR;
  return true;
}

// Replaces open, read and write of Host() by calls interrupted first `pending` times each
// (ResetHost puts the real ones back).
inline void InterruptHostCalls(Interruptions pending) {
  PendingInterruptions() = pending;
  Host().open = [](const char* path, int flags, mode_t mode) {
    return Interrupt(PendingInterruptions().open) ? -1 : ::open(path, flags, mode);
  };
  Host().read = [](int fd, void* buf, size_t n) -> ssize_t {
    return Interrupt(PendingInterruptions().read) ? -1 : ::read(fd, buf, n);
  };
  Host().write = [](int fd, const void* buf, size_t n) -> ssize_t {
    return Interrupt(PendingInterruptions().write) ? -1 : ::write(fd, buf, n);
  };
}

}  // namespace vx::test
