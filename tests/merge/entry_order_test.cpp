// The order of records: by key, then by the raw text Subject + backslash + Subheading, compared
// without joining the texts.
#include "merge/entry_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "indexfile/sort_key.h"

namespace vx {
namespace {

int Sign(int c) {
  return (c > 0) - (c < 0);
}

TEST(CompareRawText, ComparesAsTheJoinedTextsDo) {
  // Pieces of few letters, backslashes and high bytes among them, so that joins tie and differ at
  // every place: inside a piece, at the backslash, at an end.
  const std::string letters = "ab\\\x80";
  std::mt19937 random(3);
  auto piece = [&] {
    std::string s;
    for (std::size_t n = random() % 4; n > 0; --n) s += letters[random() % letters.size()];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string s1 = piece(), h1 = piece(), s2 = piece(), h2 = piece();
    const int joined = CompareSortKeys(s1 + '\\' + h1, s2 + '\\' + h2);
    ASSERT_EQ(Sign(CompareRawText(s1, h1, s2, h2)), Sign(joined))
        << '"' << s1 << "\\" << h1 << "\" against \"" << s2 << "\\" << h2 << '"';
  }
}

TEST(CompareEntries, KeysFirstThenRawText) {
  EXPECT_LT(CompareEntries({"a", "z", ""}, {"b", "a", ""}), 0);
  EXPECT_LT(CompareEntries({"k", "O'Brien", ""}, {"k", "OBrien", ""}), 0);
  EXPECT_EQ(CompareEntries({"k", "rome", "x"}, {"k", "rome", "x"}), 0);
  EXPECT_GT(CompareEntries({"k", "rome", "x"}, {"k", "rome", ""}), 0);
}

}  // namespace
}  // namespace vx
