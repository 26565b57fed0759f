// Buffered reading of raw bytes from a host file or from memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/failure.h"

namespace vx {

// The failure of a line longer than ReadLine's limit where the reader has no number of its own.
inline constexpr int kErrorLineTooLong = 234;

// The end-of-file mark of files copied from DOS: a Ctrl-Z that is the last byte of the data, or
// that only line ends (CR, LF) follow, ends the data there; the reader hands out neither it nor
// the line ends after it. A Ctrl-Z followed by anything else is an ordinary byte.
inline constexpr char kCtrlZ = 26;

class ByteReader {
 public:
  // Reads the bytes of `text` (for tests and for data already in memory).
  static ByteReader FromString(std::string text);
  // Reads lines already taken from a file, whose end-of-file mark was dealt with there: a Ctrl-Z
  // among them is an ordinary byte, wherever it stands.
  static ByteReader FromLines(std::string text);
  // Takes ownership of an open file descriptor; `path` names it in failures.
  static ByteReader FromDescriptor(int fd, std::string path);

  // A part of a regular file (see files/line_parts.h). StartAt: a reader that has read nothing
  // yet reads the file from byte `offset` on. EndAt: the data ends before byte `offset` (at or
  // after Offset()), which is not the file's end: a Ctrl-Z among the bytes before it is an
  // ordinary byte, for the part after it holds a byte other than a line end.
  void StartAt(unsigned long long offset);
  void EndAt(unsigned long long offset);

  ByteReader(ByteReader&& other) noexcept;
  ByteReader& operator=(ByteReader&& other) noexcept;
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;
  ~ByteReader();

  // The next byte, or -1 at the end of the data. A read error throws a Failure.
  int Get() {
    if (pos_ == avail_ && !More()) return -1;
    peek_valid_ = false;
    return static_cast<unsigned char>(buf_[pos_++]);
  }
  // The next byte without taking it, or -1 at the end.
  int Peek() {
    if (pos_ == avail_ && !More()) return -1;
    return static_cast<unsigned char>(buf_[pos_]);
  }
  // Reads one line into `line` without its ending. CR LF, a lone LF and a lone CR each end a
  // line. Returns false at the end of the data when no byte was read. Lines longer than
  // `max_length` bytes throw Failure(`too_long_code`) instead of growing without bound.
  bool ReadLine(std::string& line, std::size_t max_length = 1u << 20, int too_long_code = 75);

  // What PeekLine found.
  enum class LineState {
    kEnd,      // no byte is left
    kLine,     // a whole line (the last line of the data may lack its ending)
    kTooLong,  // no line end within `max_length` bytes: `line` holds the first `max_length`
  };
  // The next line without its ending, as a view into the reader's buffer, without taking it. The
  // view stays valid until the reader is used again in any other way than PeekLine with the same
  // `max_length` (which gives the same line at once). `max_length` is at most kMaxLineView.
  LineState PeekLine(std::string_view& line, std::size_t max_length) {
    if (peek_valid_ && peek_max_ == max_length) {
      line = std::string_view(buf_.data() + pos_, peek_length_);
      return peek_state_;
    }
    return FindLine(line, max_length);
  }
  // Takes the line that PeekLine gave as kLine, with its ending.
  void TakeLine() {
    if (!peek_valid_) return;
    pos_ += peek_take_;
    peek_valid_ = false;
  }
  static constexpr std::size_t kMaxLineView = (1u << 18) - 16;

  // The bytes that can be taken now without reading (at least one unless the data has ended),
  // for a caller that looks at them itself; valid until the reader is used again.
  std::string_view Available() {
    if (pos_ == avail_) More();
    return std::string_view(buf_.data() + pos_, avail_ - pos_);
  }
  // Takes `n` bytes of those Available gave.
  void Skip(std::size_t n) {
    pos_ += n;
    peek_valid_ = false;
  }

  // Takes up to `n` bytes into `out`, fewer only at the end of the data; gives how many.
  std::size_t Read(char* out, std::size_t n);

  bool AtEnd() { return Peek() < 0; }
  // Whether every read returns without waiting on another program: data in memory, a regular
  // file or a disk (not a pipe, a terminal or a socket, which may wait without end); then, when
  // `left` is given, the bytes still to be taken (0 for a disk).
  bool ReadsWithoutWaiting(unsigned long long* left = nullptr) const;
  // Bytes taken so far (the offset in the file of the next byte, for a reader that StartAt
  // moved).
  unsigned long long Offset() const { return consumed_ + pos_; }
  const std::string& Path() const { return path_; }
  // The host file read, whatever its kind and however it was named ("-" included); nullopt for
  // data in memory, once closed, or when the host cannot say.
  std::optional<FileId> HostFile() const;
  void Close();

 private:
  ByteReader() = default;
  // Makes at least one more byte available at avail_; false when the data has ended there.
  bool More();
  LineState FindLine(std::string_view& line, std::size_t max_length);
  enum class FillResult { kRead, kEnd, kFull };
  // Moves the bytes from pos_ on to the front of the buffer and reads more after them.
  FillResult Fill();
  // The first Ctrl-Z in [from, end_), or end_.
  std::size_t NextCtrlZ(std::size_t from) const;

  int fd_ = -1;
  std::string path_;
  std::vector<char> buf_;
  std::size_t pos_ = 0;
  // Bytes before avail_ may be handed out; a byte at avail_ < end_ is a Ctrl-Z not yet known to
  // be ordinary or the end of the data.
  std::size_t avail_ = 0;
  std::size_t end_ = 0;
  unsigned long long consumed_ = 0;
  bool eof_ = false;
  // A part of a file: read from where StartAt put it (consumed_ + end_) rather than from where
  // the descriptor stands, up to `limit_`, where EndAt put it.
  bool positioned_ = false;
  unsigned long long limit_ = ~0ull;
  bool ctrl_z_ordinary_ = false;
  // The line PeekLine found last, when pos_ has not moved since.
  bool peek_valid_ = false;
  std::size_t peek_max_ = 0;
  std::size_t peek_length_ = 0;
  std::size_t peek_take_ = 0;
  LineState peek_state_ = LineState::kEnd;
};

}  // namespace vx
