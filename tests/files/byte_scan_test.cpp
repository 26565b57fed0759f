// Finding bytes sixteen at a time gives what looking at each byte gives: for runs of every length
// up to some beyond two vectors, whatever byte is sought (the entry mark is a byte 0) and wherever
// it stands. Each run is a block of its own on the heap, so that the sanitizers' build sees a
// byte read outside it.
#include "files/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace vx {
namespace {

const char* NaiveFirstOf(const char* from, const char* to, char a, char b, char c, char d) {
  for (const char* p = from; p < to; ++p)
    if (*p == a || *p == b || *p == c || *p == d) return p;
  return to;
}

const char* NaiveDoubled(const char* from, const char* to, char c) {
  for (const char* p = from; p + 1 < to; ++p)
    if (p[0] == c && p[1] == c) return p;
  return to;
}

// The bytes of `text` in a block of just their size.
std::unique_ptr<char[]> Block(const std::string& text) {
  std::unique_ptr<char[]> block(new char[text.size()]);
  std::copy(text.begin(), text.end(), block.get());
  return block;
}

TEST(ByteScan, FindsWhatEachByteLookedAtFinds) {
  const char kSought[] = {'<', '>', '\0', '\r'};
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string letters(length, ' ');
    for (std::size_t i = 0; i < length; ++i) letters[i] = static_cast<char>('a' + i % 26);
    const auto plain = Block(letters);
    EXPECT_EQ(FindFirstOf(plain.get(), plain.get() + length, '<', '>', '\0', '\r'),
              plain.get() + length)
        << length;
    for (const char sought : kSought) {
      EXPECT_EQ(FindDoubled(plain.get(), plain.get() + length, sought), plain.get() + length);
      for (std::size_t at = 0; at < length; ++at) {
        std::string one = letters;
        one[at] = sought;
        auto block = Block(one);
        const char* const f = block.get();
        const char* const t = f + length;
        EXPECT_EQ(FindFirstOf(f, t, '<', '>', '\0', '\r'), NaiveFirstOf(f, t, '<', '>', '\0', '\r'))
            << length << " " << at;
        EXPECT_EQ(FindFirstOf(f, t, sought, sought), f + at) << length << " " << at;
        if (at + 1 < length) {
          one[at + 1] = sought;
          block = Block(one);
          const char* const g = block.get();
          EXPECT_EQ(FindDoubled(g, g + length, sought), NaiveDoubled(g, g + length, sought))
              << length << " " << at;
          EXPECT_EQ(FindDoubled(g, g + length, sought), g + at) << length << " " << at;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vx
