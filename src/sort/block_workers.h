// Threads that turn blocks of lines into blocks of entries (the reading of records and the making
// of their keys, the most of a sort's work on each record) while the caller's thread reads the
// input and builds the runs. Results come back in the order the blocks were given.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "sort/entry_blocks.h"

namespace vx {

class BlockWorkers {
 public:
  // `workers` threads besides the caller's; with 0 the caller makes each block's entries itself
  // when it is given. The threads hold back the signals on which temporary files are removed, so
  // that those are always handled on the caller's thread.
  BlockWorkers(unsigned workers, const EntryRules& rules);
  // Stops the threads, dropping the blocks still in hand.
  ~BlockWorkers();
  BlockWorkers(const BlockWorkers&) = delete;
  BlockWorkers& operator=(const BlockWorkers&) = delete;

  // Whether as many blocks are in hand as are worth having: the workers, and two more so that
  // none of them waits while the caller takes a result.
  bool Full() const;
  bool Empty() const;
  void Give(LineBlock block);
  // The result of the block given first of those in hand, when it is ready.
  EntryBlock Take();

 private:
  struct Job {
    LineBlock in;
    EntryBlock out;
    bool done = false;
  };
  void Work();

  const EntryRules& rules_;
  std::vector<std::thread> threads_;
  mutable std::mutex mutex_;
  std::condition_variable work_;   // a job to start, or the end
  std::condition_variable ready_;  // a job done
  std::deque<Job> jobs_;           // in hand, in the order given (references stay valid)
  std::size_t unstarted_ = 0;      // jobs_[unstarted_] is the first no thread has taken
  bool stopping_ = false;
};

}  // namespace vx
