// Batches of work done on threads of their own while the program's thread fills the next: each
// batch is handed over as it is filled and taken back, done, in the order it was handed. When the
// batch to take is not done, the program's thread does the next one that no thread has begun
// rather than wait (every one, with no thread to be had). The work must not throw; the batches are
// the threads' only between being handed and being done.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "files/signals_held.h"

namespace vx {

template <class Batch>
class BatchesOnThreads {
 public:
  // Does `work(batch, worker)` on the batches: `worker` is 0 on the program's thread and 1 to
  // `threads` on the threads, so that each may have room of its own. Starts `threads` threads
  // (fewer where no more can be had; none is fine), with the cleanup signals held back.
  BatchesOnThreads(unsigned threads, std::function<void(Batch&, unsigned worker)> work)
      : work_(std::move(work)), slots_(threads + 2) {
    const SignalsHeld held;  // a thread keeps the signal mask it starts with
    for (unsigned i = 1; i <= threads; ++i) {
      try {
        threads_.emplace_back([this, i] { Run(i); });
      } catch (const std::system_error&) {
        break;  // the batches wait for the threads there are, or for the program's thread
      }
    }
  }
  BatchesOnThreads(const BatchesOnThreads&) = delete;
  BatchesOnThreads& operator=(const BatchesOnThreads&) = delete;
  // Ends the threads once the batches they are doing are done; those not taken are dropped.
  ~BatchesOnThreads() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // The batch to fill next (as it was left when last taken back: the filler clears it).
  Batch& Filling() { return SlotOf(handed_).batch; }
  // Whether a batch can be handed over: fewer than the slots are handed and not yet taken.
  bool HasRoom() const { return handed_ - taken_ < slots_.size(); }
  // Hands over the batch being filled (only when HasRoom).
  void Hand() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ++handed_;
    }
    wake_.notify_one();
  }
  // The oldest batch handed over and not yet taken, done: nullptr when there is none, or with
  // `wait` false when it is not done yet. It is the caller's until the next call.
  Batch* Take(bool wait = true) {
    if (taken_ == handed_) return nullptr;
    Slot& slot = SlotOf(taken_);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      while (!slot.done) {
        if (!wait) return nullptr;
        if (begun_ < handed_) {
          // Rather than wait, the next batch that no thread has begun is done here.
          Slot& next = SlotOf(begun_++);
          lock.unlock();
          work_(next.batch, 0);
          lock.lock();
          next.done = true;
        } else {
          done_.wait(lock);
        }
      }
      slot.done = false;
    }
    ++taken_;
    return &slot.batch;
  }

 private:
  struct Slot {
    Batch batch;
    bool done = false;
  };
  Slot& SlotOf(std::size_t n) { return slots_[n % slots_.size()]; }

  void Run(unsigned worker) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || begun_ < handed_; });
      if (stop_) return;
      Slot& slot = SlotOf(begun_++);
      lock.unlock();
      work_(slot.batch, worker);
      lock.lock();
      slot.done = true;
      done_.notify_all();
    }
  }

  std::function<void(Batch&, unsigned)> work_;
  std::vector<Slot> slots_;
  // Batches counted from the first: handed over, begun, taken back. These counts and the slots'
  // `done` are the mutex's; a batch begun is its worker's until it is done.
  std::size_t handed_ = 0;
  std::size_t begun_ = 0;
  std::size_t taken_ = 0;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;  // a batch is handed over, or the threads are to end
  std::condition_variable done_;  // a batch is done
  std::vector<std::thread> threads_;
};

}  // namespace vx
