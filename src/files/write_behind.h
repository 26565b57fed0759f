// A file's bytes written by a thread of its own: the writer hands over a full buffer and goes on
// filling another, so that copying the bytes into the file system overlaps the work that makes
// them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace vx {

class WriteBehind {
 public:
  // Starts the thread, with the cleanup signals held back (they stay with the program's own
  // thread); Started() says whether it could be.
  explicit WriteBehind(int fd);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  // Waits for the bytes under way, then ends the thread. The descriptor may be closed after it.
  ~WriteBehind();

  bool Started() const { return thread_.joinable(); }

  // What became of the bytes handed over last: how many were written, and the errno of the write
  // that failed, or 0.
  struct Outcome {
    std::size_t written = 0;
    int error = 0;
  };

  // Hands over `n` bytes at `bytes`, which stay untouched until Wait returns. Only when nothing
  // is under way (after Wait).
  void Hand(const char* bytes, std::size_t n);
  // Waits until the bytes handed over are written or have failed.
  Outcome Wait();

 private:
  void Run();

  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const char* bytes_ = nullptr;
  std::size_t size_ = 0;
  bool handed_ = false;  // bytes to write
  bool stop_ = false;
  Outcome outcome_;
  std::thread thread_;
};

}  // namespace vx
