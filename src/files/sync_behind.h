// A file that is synced when it is complete, brought to the disk while it is still written: a
// thread of its own syncs the file's data each time another step of bytes has been written, so
// that the sync that completes the file has only the last of them to wait for, and the disk
// works while the program does.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vx {

class SyncBehind {
 public:
  SyncBehind(int fd, unsigned long long step) : fd_(fd), step_(step) {}
  SyncBehind(const SyncBehind&) = delete;
  SyncBehind& operator=(const SyncBehind&) = delete;
  // Finish, its result dropped (the file is being abandoned or its failure is on its way).
  ~SyncBehind();

  // The file now holds `bytes` bytes: a sync is asked for when a step more than at the last
  // request has been written. The thread starts at the first request, with every signal held
  // back (signals stay with the program's own thread); when it cannot be started, nothing is
  // synced before the end.
  void Written(unsigned long long bytes);
  // Ends the thread after the sync under way; gives the errno of the first sync that failed, or
  // 0. The descriptor may be closed after it.
  int Finish();

 private:
  void Run();

  const int fd_;
  const unsigned long long step_;
  unsigned long long asked_ = 0;  // the bytes of the file at the last request
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;  // a sync is asked for
  bool stop_ = false;
  int error_ = 0;
  bool failed_to_start_ = false;
  std::thread thread_;
};

}  // namespace vx
