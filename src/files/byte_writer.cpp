/*
 * Gathers output bytes in a buffer and sends them to a descriptor, in step or through a second
 * thread. When bytes no longer fit, HandOver flushes or, past a set threshold, swaps the full
 * buffer with a second one that the thread writes. Settle waits for that buffer before anything
 * else goes to the descriptor, which keeps the file in the order of the calls.
 */
#include "files/byte_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"

namespace vx {

ByteWriter::ByteWriter(int fd, std::string path)
    : fd_(fd), path_(std::move(path)), buf_(new char[kBufferSize]) {
  struct stat info {};
  if (fd_ >= 0 && Host().fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
    file_ = FileId{info.st_dev, info.st_ino};
    const int flags = fcntl(fd_, F_GETFL);
    // Offsets given to Overwrite count from this writer's first byte, so they match file offsets
    // only when writing starts at 0; with O_APPEND, Linux's pwrite appends whatever the offset.
    overwritable_ = flags != -1 && (flags & O_APPEND) == 0 && lseek(fd_, 0, SEEK_CUR) == 0;
  }
}

void ByteSink::Overwrite(unsigned long long, std::string_view) {
  throw std::logic_error("this output cannot be written again in place");
}

ByteWriter::ByteWriter(ByteWriter&& o) noexcept
    : fd_(o.fd_),
      path_(std::move(o.path_)),
      buf_(std::move(o.buf_)),
      used_(o.used_),
      written_(o.written_),
      sync_(std::move(o.sync_)),
      behind_from_(o.behind_from_),
      behind_(std::move(o.behind_)),
      behind_buf_(std::move(o.behind_buf_)),
      behind_size_(o.behind_size_),
      file_(o.file_) {
  o.fd_ = -1;
  o.used_ = 0;
  o.behind_size_ = 0;
  capacity_ = o.capacity_;
}

ByteWriter::~ByteWriter() {
  // A writer dropped by an exception closes without reporting; the failure is already on its way.
  if (fd_ >= 0) {
    try {
      Flush();
    } catch (const Failure&) {
    }
    // The thread and the syncs use fd_, so both end before it is closed.
    StopWritingBehind();
    sync_.reset();
    Host().close(fd_);
  }
}

void ByteWriter::Write(std::string_view bytes) {
  if (bytes.size() > capacity_ - used_) {
    // With 65000 of 65536 bytes used, a run of 600 hands the buffer over and is then copied to the
    // start of an empty one; a run of 70000 bypasses the buffer, after a flush that keeps the
    // order.
    if (bytes.size() >= capacity_) {
      Flush();
      WriteOut(bytes.data(), bytes.size());
      return;
    }
    HandOver();
  }
  if (bytes.empty()) return;
  std::memcpy(buf_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void ByteWriter::Overwrite(unsigned long long offset, std::string_view bytes) {
  Flush();
  std::size_t done = 0;
  // pwrite leaves the file position alone, so later writes still go on at the end.
  while (done < bytes.size()) {
    const ssize_t wrote = RetryOnInterrupt([&] {
      return Host().pwrite(fd_, bytes.data() + done, bytes.size() - done,
                           static_cast<off_t>(offset + done));
    });
    if (wrote < 0) Fail(errno);
    done += static_cast<std::size_t>(wrote);
  }
}

void ByteWriter::Flush() {
  Settle();
  const std::size_t n = used_;
  // Emptied before the write, so that a failure here does not make the destructor's Flush write
  // the same bytes again.
  used_ = 0;
  WriteOut(buf_.get(), n);
}

void ByteWriter::WriteOut(const char* bytes, std::size_t n) {
  std::size_t done = 0;
  while (done < n && fd_ >= 0) {
    const ssize_t wrote =
        RetryOnInterrupt([&] { return Host().write(fd_, bytes + done, n - done); });
    if (wrote < 0) {
      const int err = errno;
      // Counts the part that did reach the file before the failure.
      written_ += done;
      Fail(err);
    }
    done += static_cast<std::size_t>(wrote);
  }
  written_ += done;
  if (sync_) sync_->Written(written_);
}

void ByteWriter::HandOver() {
  if (written_ + behind_size_ < behind_from_ || fd_ < 0) {
    Flush();
    return;
  }
  if (!behind_) {
    behind_ = std::make_unique<WriteBehind>(fd_);
    behind_buf_.reset(new char[kBehindBufferSize]);
    std::unique_ptr<char[]> bigger(new char[kBehindBufferSize]);
    std::memcpy(bigger.get(), buf_.get(), used_);
    buf_ = std::move(bigger);
    capacity_ = kBehindBufferSize;
  }
  if (!behind_->Started()) {
    // The highest threshold sends every later call through the flush above.
    behind_from_ = ~0ull;  // written in step from now on
    Flush();
    return;
  }
  // The thread may still be reading behind_buf_, so the swap has to wait for it.
  Settle();
  std::swap(buf_, behind_buf_);
  behind_size_ = used_;
  used_ = 0;
  behind_->Hand(behind_buf_.get(), behind_size_);
}

void ByteWriter::Settle() {
  if (behind_size_ == 0) return;
  const WriteBehind::Outcome done = behind_->Wait();
  // Cleared before Fail, so one failure is thrown once and a later Settle returns at once.
  behind_size_ = 0;
  written_ += done.written;
  if (done.error != 0) Fail(done.error);
  if (sync_) sync_->Written(written_);
}

void ByteWriter::StopWritingBehind() {
  behind_.reset();  // waits for the bytes under way
  behind_size_ = 0;
}

void ByteWriter::WriteBehindFrom(unsigned long long from) {
  behind_from_ = from;
}

void ByteWriter::SyncBehindEvery(unsigned long long step) {
  if (fd_ >= 0) sync_ = std::make_unique<SyncBehind>(fd_, step);
}

int ByteWriter::FinishSyncBehind() {
  return sync_ ? sync_->Finish() : 0;
}

void ByteWriter::Close() {
  if (fd_ < 0) return;
  Flush();
  StopWritingBehind();
  sync_.reset();
  int fd = fd_;
  // Given up before the close, so that a failing close is not repeated by the destructor.
  fd_ = -1;
  if (Host().close(fd) != 0) Fail(errno);
}

void ByteWriter::Discard() {
  used_ = 0;
  if (fd_ < 0) return;
  StopWritingBehind();
  sync_.reset();
  Host().close(fd_);
  fd_ = -1;
}

void ByteWriter::Fail(int err) const {
  Failure failure(ErrorNumberForErrno(err), path_);
  // Lets whoever handles the failure check that a path still leads to this very file before
  // deleting it.
  failure.written = file_;
  throw failure;
}

}  // namespace vx
