// Host calls made again when a signal interrupted them before they did anything.
#pragma once

#include <cerrno>

namespace vx {

// Calls `call` (a host call that answers -1 and sets errno on a failure: open, read, write,
// ioctl) until it does not fail with EINTR, and gives its last answer. close is never made again:
// after an interrupted close the descriptor is already released.
template <typename Call>
auto RetryOnInterrupt(Call&& call) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace vx
