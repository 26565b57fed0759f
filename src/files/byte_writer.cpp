#include "files/byte_writer.h"

#include <cerrno>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"

namespace vx {
namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}

ByteWriter::ByteWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
  buf_.reserve(kBufferSize);
}

ByteWriter::ByteWriter(ByteWriter&& o) noexcept
    : fd_(o.fd_), path_(std::move(o.path_)), buf_(std::move(o.buf_)), written_(o.written_) {
  o.fd_ = -1;
  o.buf_.clear();
}

ByteWriter::~ByteWriter() {
  // A writer dropped by an exception closes without reporting; the failure is already on its way.
  if (fd_ >= 0) {
    try {
      Flush();
    } catch (const Failure&) {
    }
    Host().close(fd_);
  }
}

void ByteWriter::Write(std::string_view bytes) {
  if (bytes.size() > buf_.capacity() - buf_.size()) {
    Flush();
    if (bytes.size() >= buf_.capacity()) {
      buf_.assign(bytes.begin(), bytes.end());
      Flush();
      buf_.reserve(kBufferSize);
      return;
    }
  }
  buf_.insert(buf_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Flush() {
  std::size_t done = 0;
  while (done < buf_.size() && fd_ >= 0) {
    const ssize_t n =
        RetryOnInterrupt([&] { return Host().write(fd_, buf_.data() + done, buf_.size() - done); });
    if (n < 0) {
      const int err = errno;
      buf_.clear();
      throw Failure(ErrorNumberForErrno(err), path_);
    }
    done += static_cast<std::size_t>(n);
  }
  written_ += done;
  buf_.clear();
}

void ByteWriter::Close() {
  if (fd_ < 0) return;
  Flush();
  int fd = fd_;
  fd_ = -1;
  if (Host().close(fd) != 0) throw Failure(ErrorNumberForErrno(errno), path_);
}

}  // namespace vx
