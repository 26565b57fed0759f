// The texts the tests of the sixteen-byte scans look through: letters of every length up to some
// beyond two vectors, with a byte put at each place, each text in a block of its own on the heap,
// so that the sanitizers' build sees a byte read beyond it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vx::test {

// A copy of a text in a block of its own.
class HeapText {
 public:
  explicit HeapText(const std::string& text) : block_(new char[text.size()]), size_(text.size()) {
    std::copy(text.begin(), text.end(), block_.get());
  }
  std::string_view View() const { return {block_.get(), size_}; }

 private:
  std::unique_ptr<char[]> block_;
  std::size_t size_;
};

inline constexpr std::size_t kLongestScanned = 40;

// "abc..." of `length` letters.
inline std::string Letters(std::size_t length) {
  std::string letters(length, ' ');
  for (std::size_t i = 0; i < length; ++i) letters[i] = static_cast<char>('a' + i % 26);
  return letters;
}

// Calls `check(text, at)` for the letters of each length with `byte` at each place `at`.
template <class Check>
void ForEachPlace(char byte, Check check) {
  for (std::size_t length = 0; length <= kLongestScanned; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string text = Letters(length);
      text[at] = byte;
      check(text, at);
    }
  }
}

}  // namespace vx::test
