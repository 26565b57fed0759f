/*
 * Passes one buffer at a time to a second thread. Hand sets handed_ and Run clears it once the
 * outcome is stored, so that flag tells whose turn it is. Without a started thread nothing clears
 * it, and a Wait after Hand would block for ever.
 */
#include "files/write_behind.h"

#include <cerrno>
#include <system_error>

#include "files/host_io.h"
#include "files/retry_on_interrupt.h"
#include "files/signals_held.h"

namespace vx {

WriteBehind::WriteBehind(int fd) : fd_(fd) {
  const SignalsHeld held;  // a thread keeps the signal mask it starts with
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the writer writes its bytes itself.
  }
}

WriteBehind::~WriteBehind() {
  if (!thread_.joinable()) return;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Run looks at stop_ before the bytes, so setting it earlier could drop a buffer just handed
    // over.
    done_.wait(lock, [this] { return !handed_; });
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WriteBehind::Hand(const char* bytes, std::size_t n) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    bytes_ = bytes;
    size_ = n;
    outcome_ = Outcome{};
    handed_ = true;
  }
  wake_.notify_one();
}

WriteBehind::Outcome WriteBehind::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !handed_; });
  return outcome_;
}

void WriteBehind::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return handed_ || stop_; });
    if (stop_) return;
    const char* const bytes = bytes_;
    const std::size_t n = size_;
    lock.unlock();
    Outcome outcome;
    // A write may take only a part: when 6 of 10 bytes went, the next call starts at 6 with 4
    // left.
    while (outcome.written < n) {
      const ssize_t wrote = RetryOnInterrupt(
          [&] { return Host().write(fd_, bytes + outcome.written, n - outcome.written); });
      if (wrote < 0) {
        outcome.error = errno;
        break;
      }
      outcome.written += static_cast<std::size_t>(wrote);
    }
    lock.lock();
    outcome_ = outcome;
    handed_ = false;
    done_.notify_one();
  }
}

}  // namespace vx
