/*
 * A second thread syncs the growing file. Written raises a flag under the mutex and Run answers it
 * with one fdatasync, so requests made during a sync merge into one. Finish joins the thread
 * before it reads the error, which then needs no lock.
 */
#include "files/sync_behind.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <system_error>

#include "files/host_io.h"

namespace vx {

SyncBehind::~SyncBehind() {
  Finish();
}

void SyncBehind::Written(unsigned long long bytes) {
  // With a step of 100 and the last request at 100, 199 returns and 200 asks. A count below the
  // last request would wrap round.
  if (bytes - asked_ < step_ || failed_to_start_) return;
  asked_ = bytes;
  if (!thread_.joinable()) {
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      failed_to_start_ = true;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (failed_to_start_) return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = true;
  }
  wake_.notify_one();
}

int SyncBehind::Finish() {
  if (thread_.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  return error_;
}

void SyncBehind::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stop_; });
    // Stopping wins over a sync still wanted, which is dropped.
    if (stop_) return;
    wanted_ = false;
    lock.unlock();
    const int failed = Host().fdatasync(fd_) != 0 ? errno : 0;
    lock.lock();
    if (failed != 0 && error_ == 0) error_ = failed;
  }
}

}  // namespace vx
