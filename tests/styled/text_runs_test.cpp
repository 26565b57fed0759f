// How far a text runs on in bytes a styled file writes as they are, sixteen at a time, is what
// looking at each byte tells: for texts of every length up to some beyond two vectors, with a
// control byte, a byte of 127 or more, or one of the format's own bytes anywhere. Each text is a
// block of its own on the heap, so that the sanitizers' build sees a byte read beyond it.
#include "styled/text_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace vx {
namespace {

std::size_t NaiveRun(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 32 || c >= 127 || c == '&' || c == '<' || c == '>' || c == '"') break;
    ++i;
  }
  return i;
}

TEST(TextRuns, APlainRunEndsWhereEachByteLookedAtEndsIt) {
  const char kEnds[] = {'\0', '\x1F', '\x7F', '\x80', '\xFF', '&', '<', '>', '"'};
  auto run_of = [](const std::string& text) {
    std::unique_ptr<char[]> block(new char[text.size()]);
    std::copy(text.begin(), text.end(), block.get());
    const std::string_view view(block.get(), text.size());
    EXPECT_EQ(PlainAsciiRun(view, '&', '<', '>', '"'), NaiveRun(view)) << text;
    return PlainAsciiRun(view, '&', '<', '>', '"');
  };
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string letters(length, ' ');
    for (std::size_t i = 0; i < length; ++i) letters[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(run_of(letters), length);
    for (const char end : kEnds) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string one = letters;
        one[at] = end;
        EXPECT_EQ(run_of(one), at) << length << " " << at;
      }
    }
  }
}

}  // namespace
}  // namespace vx
