/*
 * Hands blocks to a pool of threads through one queue and returns the results in queue order,
 * whichever finishes first. Give appends a job, Work claims the first unclaimed one and fills in
 * its result, and Take waits for the front job. The mutex guards the queue, unstarted_ and
 * stopping_, but is released while entries are made.
 */
#include "sort/block_workers.h"

#include <exception>
#include <system_error>
#include <utility>

#include "files/signals_held.h"

namespace vx {

BlockWorkers::BlockWorkers(unsigned workers, const EntryRules& rules) : rules_(rules) {
  // A thread starts with the signal mask of the thread that starts it.
  const SignalsHeld held;
  for (unsigned i = 0; i < workers; ++i) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones there are do the work
    }
  }
}

BlockWorkers::~BlockWorkers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool BlockWorkers::Full() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // With 3 threads the queue is full at 5 jobs; without threads, at 1.
  return jobs_.size() >= (threads_.empty() ? 1 : threads_.size() + 2);
}

bool BlockWorkers::Empty() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.empty();
}

void BlockWorkers::Give(LineBlock block) {
  if (threads_.empty()) {
    Job job;
    job.out = MakeEntries(std::move(block), rules_);
    job.done = true;
    jobs_.push_back(std::move(job));
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(Job{std::move(block), {}, false});
  }
  work_.notify_one();
}

EntryBlock BlockWorkers::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The queue must not be empty here, as the test reads its front. A job made without threads is
  // already done, so the wait ends at once.
  ready_.wait(lock, [this] { return jobs_.front().done; });
  EntryBlock out = std::move(jobs_.front().out);
  jobs_.pop_front();
  // Removing the front moves every index down by one. Without threads unstarted_ stays 0.
  if (unstarted_ > 0) --unstarted_;
  return out;
}

void BlockWorkers::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || unstarted_ < jobs_.size(); });
    if (stopping_) return;
    // The reference outlives the unlock: adding or removing at the ends of a deque leaves other
    // elements in place, and this job is not removed until done.
    Job& job = jobs_[unstarted_++];
    lock.unlock();
    EntryBlock out;
    try {
      out = MakeEntries(std::move(job.in), rules_);
    } catch (...) {
      out.StoppedBy = std::current_exception();  // out of memory, most likely
    }
    lock.lock();
    job.out = std::move(out);
    job.done = true;
    ready_.notify_all();
  }
}

}  // namespace vx
