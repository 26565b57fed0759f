// How far a text runs on in bytes TeX takes as they are, sixteen at a time, is what looking at
// each byte and the one after it tells: for texts of every length up to some beyond two vectors,
// with each byte value, and each pair TeX joins, anywhere.
#include "styled/tex_runs.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scanned_texts.h"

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
      {'a', 'a', true, false, false},     {'Z', 'Z', true, false, false},
      {'7', '7', true, false, false},     {' ', ' ', true, false, false},
      {'@', '@', true, false, false},     {']', ']', true, false, false},
      {',', ' ', false, true, false},     {',', ',', false, true, true},
      {'-', '9', false, true, false},     {'-', '-', false, true, true},
      {'`', '\'', false, true, true},     {'\'', '\'', false, true, true},
      {'!', '`', false, true, true},      {'?', '`', false, true, true},
      {'?', '\'', false, true, false},    {'"', '"', false, false, false},
      {'\\', 'a', false, false, false},   {'~', 'a', false, false, false},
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
    return TexPlainEnd(test::HeapText(text).View(), from);
  };
  for (std::size_t length = 0; length <= test::kLongestScanned; ++length)
    EXPECT_EQ(end_of(test::Letters(length), 0), length);
  for (int b = 0; b < 256; ++b) {
    test::ForEachPlace(static_cast<char>(b), [&](const std::string& text, std::size_t at) {
      ASSERT_EQ(end_of(text, 0), NaiveEnd(text, 0)) << text.size() << " " << at << " " << b;
    });
  }
  for (const std::string_view pair : {"--", "``", "''", "`'", ",,", "!`", "?`", "-,", ", "}) {
    test::ForEachPlace(pair[0], [&](std::string text, std::size_t at) {
      if (at + 1 < text.size()) text[at + 1] = pair[1];
      for (const std::size_t from : {std::size_t{0}, at, text.size()})
        ASSERT_EQ(end_of(text, from), NaiveEnd(text, from)) << text << " from " << from;
    });
  }
}

}  // namespace
}  // namespace vx
