// Buffered reading of raw bytes from a host file or from memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The failure of a line longer than ReadLine's limit where the reader has no number of its own.
inline constexpr int kErrorLineTooLong = 234;

class ByteReader {
 public:
  // Reads the bytes of `text` (for tests and for data already in memory).
  static ByteReader FromString(std::string text);
  // Takes ownership of an open file descriptor; `path` names it in failures.
  static ByteReader FromDescriptor(int fd, std::string path);

  ByteReader(ByteReader&& other) noexcept;
  ByteReader& operator=(ByteReader&& other) noexcept;
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;
  ~ByteReader();

  // The next byte, or -1 at the end of the data. A read error throws a Failure.
  int Get() {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buf_[pos_++]);
  }
  // The next byte without taking it, or -1 at the end.
  int Peek() {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buf_[pos_]);
  }
  // Reads one line into `line` without its ending. CR LF, a lone LF and a lone CR each end a
  // line. Returns false at the end of the data when no byte was read. Lines longer than
  // `max_length` bytes throw Failure(`too_long_code`) instead of growing without bound.
  bool ReadLine(std::string& line, std::size_t max_length = 1u << 20, int too_long_code = 75);
  // Takes up to `n` bytes into `out`, fewer only at the end of the data; gives how many.
  std::size_t Read(char* out, std::size_t n);
  bool AtEnd() { return Peek() < 0; }
  // Bytes taken so far.
  unsigned long long Offset() const { return consumed_ + pos_; }
  const std::string& Path() const { return path_; }
  void Close();

 private:
  ByteReader() = default;
  bool Fill();

  int fd_ = -1;
  std::string path_;
  std::vector<char> buf_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  unsigned long long consumed_ = 0;
  bool memory_ = false;
};

}  // namespace vx
