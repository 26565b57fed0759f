// A disk that fills up: the writes of Host() take `room` bytes more, the last of them perhaps only
// in part, and then fail with ENOSPC (ResetHost puts the real write back).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "files/host_io.h"

namespace vx::test {

// The bytes the disk still takes.
inline std::size_t& RoomLeftOnDisk() {
  static std::size_t room;
  return room;
}

inline void FillDiskAfter(std::size_t room) {
  RoomLeftOnDisk() = room;
  Host().write = [](int fd, const void* bytes, size_t n) -> ssize_t {
    std::size_t& left = RoomLeftOnDisk();
    if (left == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t done = ::write(fd, bytes, std::min(n, left));
    if (done > 0) left -= static_cast<std::size_t>(done);
    return done;
  };
}

}  // namespace vx::test
