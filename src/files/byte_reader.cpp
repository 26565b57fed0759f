#include "files/byte_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"

namespace vx {
namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}

ByteReader ByteReader::FromString(std::string text) {
  ByteReader r;
  r.buf_.assign(text.begin(), text.end());
  r.end_ = r.buf_.size();
  r.memory_ = true;
  return r;
}

ByteReader ByteReader::FromDescriptor(int fd, std::string path) {
  ByteReader r;
  r.fd_ = fd;
  r.path_ = std::move(path);
  r.buf_.resize(kBufferSize);
  return r;
}

ByteReader::ByteReader(ByteReader&& o) noexcept {
  *this = std::move(o);
}

ByteReader& ByteReader::operator=(ByteReader&& o) noexcept {
  if (this != &o) {
    Close();
    fd_ = o.fd_;
    path_ = std::move(o.path_);
    buf_ = std::move(o.buf_);
    pos_ = o.pos_;
    end_ = o.end_;
    consumed_ = o.consumed_;
    memory_ = o.memory_;
    o.fd_ = -1;
    o.pos_ = o.end_ = 0;
  }
  return *this;
}

ByteReader::~ByteReader() {
  Close();
}

void ByteReader::Close() {
  if (fd_ >= 0) {
    Host().close(fd_);
    fd_ = -1;
  }
}

bool ByteReader::Fill() {
  if (memory_ || fd_ < 0) return false;
  consumed_ += end_;
  pos_ = end_ = 0;
  const ssize_t n = RetryOnInterrupt([&] { return Host().read(fd_, buf_.data(), buf_.size()); });
  if (n < 0) throw Failure(errno == EIO ? 72 : ErrorNumberForErrno(errno), path_);
  end_ = static_cast<std::size_t>(n);
  return n > 0;
}

std::size_t ByteReader::Read(char* out, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    if (pos_ == end_ && !Fill()) break;
    const std::size_t take = std::min(n - done, end_ - pos_);
    std::memcpy(out + done, buf_.data() + pos_, take);
    pos_ += take;
    done += take;
  }
  return done;
}

bool ByteReader::ReadLine(std::string& line, std::size_t max_length, int too_long_code) {
  line.clear();
  int c = Get();
  if (c < 0) return false;
  while (c >= 0 && c != '\n' && c != '\r') {
    if (line.size() >= max_length) throw Failure(too_long_code, path_);
    line.push_back(static_cast<char>(c));
    c = Get();
  }
  if (c == '\r' && Peek() == '\n') Get();
  return true;
}

}  // namespace vx
