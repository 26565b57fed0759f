// Batches filled ahead on a thread of its own while the caller takes them, in the order they are
// filled: the thread fills a ring of kBatches batches in turn, each again as soon as the caller
// gives it back. Without a thread (none asked for, or none to be had) the caller's thread fills a
// batch each time it takes one. What the caller sees is the same either way.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "files/signals_held.h"

namespace vx {

template <class Batch, int kBatches>
class BatchesAhead {
 public:
  // `fill` fills a batch and tells whether more follow it; it may end a batch early once
  // Stopping() (the owner is going).
  explicit BatchesAhead(std::function<bool(Batch&)> fill) : fill_(std::move(fill)) {}
  ~BatchesAhead() { Stop(); }
  BatchesAhead(const BatchesAhead&) = delete;
  BatchesAhead& operator=(const BatchesAhead&) = delete;

  // Starts the thread when `ahead`, with the cleanup signals held back (they stay with the
  // caller's thread); without one to be had, the caller's thread fills the batches.
  void Start(bool ahead) {
    if (!ahead) return;
    // A thread starts with the signal mask of the thread that starts it.
    const SignalsHeld held;
    try {
      thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
    }
  }
  // Ends the thread after the batch it is filling, and waits for it.
  void Stop() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_.store(true, std::memory_order_relaxed);
    }
    freed_.notify_all();
    thread_.join();
  }
  bool Stopping() const { return stopping_.load(std::memory_order_relaxed); }
  bool OnAThread() const { return thread_.joinable(); }

  // The next batch, filled: waited for, or filled here without a thread. The caller's until it
  // is given back.
  Batch& Next() {
    Batch& batch = slots_[taking_].batch;
    if (thread_.joinable()) {
      std::unique_lock<std::mutex> lock(mutex_);
      filled_.wait(lock, [this] { return filled_count_ > 0; });
    } else {
      fill_(batch);
    }
    return batch;
  }
  // Gives back the batch Next gave, to be filled again.
  void GiveBack() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      --filled_count_;
    }
    freed_.notify_one();
    taking_ = (taking_ + 1) % kBatches;
  }

 private:
  // The thread's loop: fills the batches in turn as they are given back, to the last.
  void Work() {
    int filling = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        freed_.wait(lock, [this] { return Stopping() || filled_count_ < kBatches; });
        if (Stopping()) return;
      }
      const bool more = fill_(slots_[filling].batch);
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++filled_count_;
      }
      filled_.notify_one();
      if (!more) return;
      filling = (filling + 1) % kBatches;
    }
  }

  // Each batch on cache lines of its own: the thread fills one while the caller reads another.
  struct alignas(64) Slot {
    Batch batch;
  };
  std::function<bool(Batch&)> fill_;
  Slot slots_[kBatches];
  std::mutex mutex_;
  std::condition_variable filled_;  // a batch filled
  std::condition_variable freed_;   // a batch given back, or the thread is to stop
  int filled_count_ = 0;            // batches filled and not yet given back
  std::atomic<bool> stopping_{false};
  int taking_ = 0;  // the batch the caller takes next
  std::thread thread_;
};

}  // namespace vx
