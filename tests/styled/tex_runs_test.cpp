// How far a text runs on in bytes TeX takes as they are, sixteen at a time, is what looking at
// each byte and the one after it tells: for texts of every length up to some beyond two vectors,
// with each byte value, and each pair TeX joins, anywhere. Each text is a block of its own on the
// heap, so that the sanitizers' build sees a byte read beyond it.
#include "styled/tex_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace vx {
namespace {

std::size_t NaiveEnd(std::string_view t, std::size_t i) {
  for (; i < t.size(); ++i) {
    if (TexTakesAlways(t[i])) continue;
    if (!TexMayJoin(t[i]) || (i + 1 < t.size() && TexJoins(t[i], t[i + 1]))) break;
  }
  return i;
}

TEST(TexRuns, TheRuleOfEachByte) {
  const struct {
    char b, next;
    bool always, may_join, joins;
  } cases[] = {
      {'a', 'a', true, false, false},   {'Z', 'Z', true, false, false},
      {'7', '7', true, false, false},   {' ', ' ', true, false, false},
      {'@', '@', true, false, false},   {']', ']', true, false, false},
      {',', ' ', false, true, false},   {',', ',', false, true, true},
      {'-', '9', false, true, false},   {'-', '-', false, true, true},
      {'`', '\'', false, true, true},   {'\'', '\'', false, true, true},
      {'!', '`', false, true, true},    {'?', '`', false, true, true},
      {'?', '\'', false, true, false},  {'"', '"', false, false, false},
      {'\\', 'a', false, false, false}, {'~', 'a', false, false, false},
      {'\x01', 'a', false, false, false}, {'\x82', 'a', false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((std::string{c.b, c.next}));
    EXPECT_EQ(TexTakesAlways(c.b), c.always);
    EXPECT_EQ(TexMayJoin(c.b), c.may_join);
    EXPECT_EQ(TexJoins(c.b, c.next), c.joins);
  }
}

TEST(TexRuns, ARunEndsWhereEachByteLookedAtEndsIt) {
  auto end_of = [](const std::string& text, std::size_t from) {
    std::unique_ptr<char[]> block(new char[text.size()]);
    std::copy(text.begin(), text.end(), block.get());
    const std::string_view view(block.get(), text.size());
    return TexPlainEnd(view, from);
  };
  const std::string kPairs[] = {"--", "``", "''", "`'", ",,", "!`", "?`", "-,", ", "};
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string letters(length, ' ');
    for (std::size_t i = 0; i < length; ++i) letters[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(end_of(letters, 0), length);
    for (std::size_t at = 0; at < length; ++at) {
      for (int b = 0; b < 256; ++b) {
        std::string one = letters;
        one[at] = static_cast<char>(b);
        ASSERT_EQ(end_of(one, 0), NaiveEnd(one, 0)) << length << " " << at << " " << b;
      }
      for (const std::string& pair : kPairs) {
        std::string two = letters;
        two.replace(at, std::min<std::size_t>(2, length - at), pair, 0, length - at);
        for (const std::size_t from : {std::size_t{0}, at, length})
          ASSERT_EQ(end_of(two, from), NaiveEnd(two, from)) << two << " from " << from;
      }
    }
  }
}

}  // namespace
}  // namespace vx
