// The text of a styled document as its writer makes it, a few bytes at a time: each append is a
// check for room and a copy, done where it is called (the literals of a format's markup become a
// few moves), so that the program's thread spends its time on the entries rather than on calls.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vx {

class DocumentText {
 public:
  DocumentText();

  // (An empty view may have no bytes to copy from at all.)
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (static_cast<std::size_t>(end_ - at_) < bytes.size()) Grow(bytes.size());
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  DocumentText& operator+=(std::string_view bytes) {
    Append(bytes);
    return *this;
  }
  DocumentText& operator+=(char c) {
    if (at_ == end_) Grow(1);
    *at_++ = c;
    return *this;
  }

  std::size_t Size() const { return static_cast<std::size_t>(at_ - bytes_.data()); }
  std::string_view View() const { return {bytes_.data(), Size()}; }
  void Clear() { at_ = bytes_.data(); }
  // Hands the text over as the bytes of `out`, which are dropped, without copying it; the text
  // goes on, empty, in the room `out` had.
  void SwapInto(std::string& out);

 private:
  // Room for `n` more bytes, the bytes so far kept.
  void Grow(std::size_t n);

  std::string bytes_;  // the text, then the room: the string's size is the room's end
  char* at_;           // where the next byte goes
  char* end_;          // the end of the room
};

}  // namespace vx
