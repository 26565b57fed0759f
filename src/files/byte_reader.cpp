/*
 * Hands out a file's or a string's bytes, raw or line by line, from a buffer that slides along the
 * input. The indexes keep pos_ <= avail_ <= end_: bytes before avail_ may be handed out, and those
 * from avail_ to end_ wait behind a Ctrl-Z not yet judged. The reading methods call More when they
 * run short; it judges the mark or has Fill read from the descriptor. Fill may move or reallocate
 * the buffer, so pointers into it must be taken anew afterwards.
 */
#include "files/byte_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/byte_scan.h"
#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"

namespace vx {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;
// The buffer grows to this for a long line that PeekLine must hold whole.
constexpr std::size_t kMaxBufferSize = 1 << 18;
// Leaves room for the longest view and its CR LF, so FindLine cannot mistake a full buffer for the
// end of the data.
static_assert(ByteReader::kMaxLineView + 2 < kMaxBufferSize);

// The first CR or LF in [from, to), or `to`.
const char* FindLineEnd(const char* from, const char* to) {
  return FindFirstOf(from, to, '\r', '\n');
}

}  // namespace

ByteReader ByteReader::FromString(std::string text) {
  ByteReader r;
  r.buf_.assign(text.begin(), text.end());
  r.end_ = r.buf_.size();
  r.eof_ = true;
  // Reading stops at the first Ctrl-Z until More has judged it.
  r.avail_ = r.NextCtrlZ(0);
  return r;
}

ByteReader ByteReader::FromLines(std::string text) {
  ByteReader r = FromString(std::move(text));
  // Undoes the stop at a Ctrl-Z, which is plain data here.
  r.avail_ = r.end_;
  return r;
}

ByteReader ByteReader::FromDescriptor(int fd, std::string path) {
  ByteReader r;
  r.fd_ = fd;
  r.path_ = std::move(path);
  r.buf_.resize(kBufferSize);
  return r;
}

// Call it before anything is read: consumed_ is the file offset of buf_[0], and bytes already
// buffered are not dropped. Fill then uses pread at that offset and leaves the descriptor's own
// position alone.
void ByteReader::StartAt(unsigned long long offset) {
  positioned_ = true;
  consumed_ = offset;
}

// The offset must not lie before the bytes already taken. With consumed_ 100, end_ 50 and offset
// 120, end_ becomes 20.
void ByteReader::EndAt(unsigned long long offset) {
  limit_ = offset;
  ctrl_z_ordinary_ = true;
  // Bytes read beyond it are let go.
  if (consumed_ + end_ > offset) end_ = static_cast<std::size_t>(offset - consumed_);
  avail_ = end_;
  peek_valid_ = false;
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
    avail_ = o.avail_;
    end_ = o.end_;
    consumed_ = o.consumed_;
    eof_ = o.eof_;
    positioned_ = o.positioned_;
    limit_ = o.limit_;
    ctrl_z_ordinary_ = o.ctrl_z_ordinary_;
    peek_valid_ = o.peek_valid_;
    peek_max_ = o.peek_max_;
    peek_length_ = o.peek_length_;
    peek_take_ = o.peek_take_;
    peek_state_ = o.peek_state_;
    // Only one reader may close the descriptor; the source is left empty and at its end.
    o.fd_ = -1;
    o.pos_ = o.avail_ = o.end_ = 0;
    o.eof_ = true;
    o.peek_valid_ = false;
  }
  return *this;
}

ByteReader::~ByteReader() {
  Close();
}

// True for memory, regular files and block devices; a pipe or terminal could block.
bool ByteReader::ReadsWithoutWaiting(unsigned long long* left) const {
  if (fd_ < 0) {
    if (left != nullptr) *left = end_ - pos_;
    return true;
  }
  struct stat st {};
  if (Host().fstat(fd_, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISBLK(st.st_mode))) return false;
  if (left != nullptr) {
    auto size = static_cast<unsigned long long>(st.st_size);
    if (size > limit_) size = limit_;
    *left = size > Offset() ? size - Offset() : 0;
  }
  return true;
}

std::optional<FileId> ByteReader::HostFile() const {
  struct stat st {};
  if (fd_ < 0 || Host().fstat(fd_, &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

void ByteReader::Close() {
  if (fd_ >= 0) {
    Host().close(fd_);
    fd_ = -1;
  }
}

std::size_t ByteReader::NextCtrlZ(std::size_t from) const {
  if (from >= end_) return end_;
  const void* z = std::memchr(buf_.data() + from, kCtrlZ, end_ - from);
  return z ? static_cast<std::size_t>(static_cast<const char*>(z) - buf_.data()) : end_;
}

ByteReader::FillResult ByteReader::Fill() {
  if (fd_ < 0) {
    eof_ = true;
    return FillResult::kEnd;
  }
  // Unread bytes slide to the front, and consumed_ grows by as much, so file offsets still come
  // out right.
  if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    consumed_ += pos_;
    avail_ -= pos_;
    end_ -= pos_;
    pos_ = 0;
  }
  // Still full after the slide: the size doubles from 65536 to 131072, then 262144, after which
  // kFull is returned.
  if (end_ == buf_.size()) {
    if (buf_.size() >= kMaxBufferSize) return FillResult::kFull;
    buf_.resize(std::min(buf_.size() * 2, kMaxBufferSize));
  }
  const unsigned long long at = consumed_ + end_;  // in the file, when positioned_
  std::size_t room = buf_.size() - end_;
  // With at 1000 and limit_ 1200 only 200 bytes are asked for; at the limit, zero room counts as
  // end of file without a read.
  if (at >= limit_)
    room = 0;
  else if (limit_ - at < room)
    room = static_cast<std::size_t>(limit_ - at);
  const ssize_t n = room == 0 ? 0 : RetryOnInterrupt([&] {
    return positioned_ ? Host().pread(fd_, buf_.data() + end_, room, static_cast<off_t>(at))
                       : Host().read(fd_, buf_.data() + end_, room);
  });
  if (n < 0) throw Failure(errno == EIO ? 72 : ErrorNumberForErrno(errno), path_);
  if (n == 0) {
    eof_ = true;
    return FillResult::kEnd;
  }
  const std::size_t old_end = end_;
  end_ += static_cast<std::size_t>(n);
  // If avail_ was short of the old end, an earlier Ctrl-Z is still unjudged and must keep holding
  // it back.
  if (avail_ == old_end) avail_ = ctrl_z_ordinary_ ? end_ : NextCtrlZ(old_end);
  return FillResult::kRead;
}

// Returns true once more bytes can be handed out. At end of file, "AB", Ctrl-Z, CR, LF is cut to
// "AB"; in "AB", Ctrl-Z, "C" the mark is data and avail_ moves past it.
bool ByteReader::More() {
  for (;;) {
    if (avail_ < end_) {
      // A Ctrl-Z: the end of the data when only line ends follow it.
      std::size_t i = avail_ + 1;
      while (i < end_ && (buf_[i] == '\r' || buf_[i] == '\n')) ++i;
      if (i == end_ && eof_) {
        end_ = avail_;
        return false;
      }
      // More bytes are needed to tell; with no room left to look, the mark is ordinary.
      if (i == end_ && Fill() != FillResult::kFull) continue;
      avail_ = NextCtrlZ(avail_ + 1);
      return true;
    }
    if (eof_) return false;
    const std::size_t had = avail_ - pos_;
    if (Fill() == FillResult::kFull) return false;
    // New bytes may begin with a Ctrl-Z, which adds nothing yet; the loop then judges it.
    if (avail_ - pos_ > had) return true;
  }
}

// Looks at the next line without consuming it: pos_ stays, and the view holds only until the
// buffer changes.
ByteReader::LineState ByteReader::FindLine(std::string_view& line, std::size_t max_length) {
  const std::size_t asked = max_length;
  max_length = std::min(max_length, kMaxLineView);
  std::size_t scanned = 0;  // bytes from pos_ known to hold no line end
  LineState state = LineState::kLine;
  std::size_t length = 0;
  std::size_t take = 0;
  for (;;) {
    const char* p = buf_.data();
    // One byte beyond the maximum is searched: with 80, a line end at index 80 still gives a full
    // line, while 81 bytes without one are too long.
    const std::size_t limit = std::min(avail_, pos_ + max_length + 1);
    const char* e = FindLineEnd(p + pos_ + scanned, p + limit);
    if (e < p + limit) {
      length = static_cast<std::size_t>(e - (p + pos_));
      take = length + 1;
      if (*e == '\r') {
        if (pos_ + length + 1 == avail_) {
          // Whether a LF follows is still to be seen.
          scanned = length;
          if (More()) continue;
        } else if (e[1] == '\n') {
          take = length + 2;
        }
      }
      break;
    }
    scanned = limit - pos_;
    if (scanned > max_length) {
      state = LineState::kTooLong;
      length = take = max_length;
      break;
    }
    if (!More()) {
      // A last line without a line end still counts as a line.
      state = scanned == 0 ? LineState::kEnd : LineState::kLine;
      length = take = scanned;
      break;
    }
  }
  peek_valid_ = true;
  peek_max_ = asked;
  peek_length_ = length;
  peek_take_ = take;
  peek_state_ = state;
  line = std::string_view(buf_.data() + pos_, length);
  return state;
}

// Returns fewer than n bytes only when the data ends.
std::size_t ByteReader::Read(char* out, std::size_t n) {
  peek_valid_ = false;
  std::size_t done = 0;
  while (done < n) {
    if (pos_ == avail_ && !More()) break;
    const std::size_t take = std::min(n - done, avail_ - pos_);
    std::memcpy(out + done, buf_.data() + pos_, take);
    pos_ += take;
    done += take;
  }
  return done;
}

// Unlike FindLine it copies piece by piece, so a line may outgrow the buffer. An overlong line
// throws with its earlier pieces already consumed.
bool ByteReader::ReadLine(std::string& line, std::size_t max_length, int too_long_code) {
  line.clear();
  peek_valid_ = false;
  if (pos_ == avail_ && !More()) return false;
  for (;;) {
    const char* p = buf_.data();
    const char* e = FindLineEnd(p + pos_, p + avail_);
    const auto chunk = static_cast<std::size_t>(e - (p + pos_));
    if (line.size() + chunk > max_length) throw Failure(too_long_code, path_);
    line.append(p + pos_, chunk);
    pos_ += chunk;
    if (pos_ < avail_) {
      const char c = buf_[pos_++];
      if (c == '\r' && Peek() == '\n') ++pos_;
      return true;
    }
    if (!More()) return true;
  }
}

}  // namespace vx
