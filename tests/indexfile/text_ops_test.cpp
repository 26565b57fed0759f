// The shared text operations: splitting, trimming, the string sort, replacing, deleting,
// classifying and translating.
#include "indexfile/text_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

using Strings = std::vector<std::string>;

struct SplitCase {
  std::string text;
  std::string separator;
  std::size_t max_count;
  Strings fields;
  bool overflow;
};

TEST(SplitFieldsTest, SplitsAsTheRulesSay) {
  const SplitCase cases[] = {
      {"12, 14 ,15", ",", 10, {"12", "14", "15"}, false},
      // Separators at the start, at the end and twice in a row give empty fields.
      {",12", ",", 10, {"", "12"}, false},
      {"12,", ",", 10, {"12", ""}, false},
      {"12,,14", ",", 10, {"12", "", "14"}, false},
      {",", ",", 10, {"", ""}, false},
      // A blank text has no fields at all.
      {"", ",", 10, {}, false},
      {"   ", ",", 10, {}, false},
      // Commas keep the quotes; only other separators delete them.
      {"\"a\",\"b\"", ",", 10, {"\"a\"", "\"b\""}, false},
      // A value line: quote-comma-quote, the quotes go, blanks around values go.
      {"     \"Merged\",\"Word-by-word\",\"Float\"",
       "\",\"",
       10,
       {"Merged", "Word-by-word", "Float"},
       false},
      {"     \"a\",\"\",\"b\"", "\",\"", 10, {"a", "", "b"}, false},
      {"     \"\"", "\",\"", 10, {}, false},
      {"     \" x y \",\"z\"", "\",\"", 10, {"x y", "z"}, false},
      // Tabs are no blanks.
      {"\ta ,b\t", ",", 10, {"\ta", "b\t"}, false},
      // More fields than the maximum: the flag, and the fields stored up to then.
      {"1,2,3,4", ",", 3, {"1", "2", "3"}, true},
      {"1,2,3", ",", 3, {"1", "2", "3"}, false},
      {"1", ",", 0, {}, true},
  };
  for (const SplitCase& c : cases) {
    const Fields f = SplitFields(c.text, c.separator, c.max_count);
    EXPECT_EQ(f.values, c.fields) << "text [" << c.text << "]";
    EXPECT_EQ(f.overflow, c.overflow) << "text [" << c.text << "]";
  }
}

TEST(TrimBlanksTest, RemovesOnlyBlanksAtTheEnds) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
  EXPECT_EQ(TrimBlanks(" \ta "), "\ta");
}

TEST(SortWorkStringsTest, SortsByUnsignedBytesPrefixFirst) {
  Strings list = {"the", "\x82t\x82", "a", "an", "and", "The", "", "zz", "a"};
  SortWorkStrings(list, 0, list.size() - 1);
  // Capitals before small letters, a prefix before its longer texts, byte 130 after "z".
  EXPECT_EQ(list, (Strings{"", "The", "a", "a", "an", "and", "the", "zz", "\x82t\x82"}));
}

TEST(SortWorkStringsTest, SortsOnlyTheGivenRange) {
  Strings list = {"z", "d", "c", "b", "a", "0"};
  SortWorkStrings(list, 1, 4);
  EXPECT_EQ(list, (Strings{"z", "a", "b", "c", "d", "0"}));
  Strings one = {"b", "a"};
  SortWorkStrings(one, 1, 1);
  EXPECT_EQ(one, (Strings{"b", "a"}));
}

TEST(SortWorkStringsTest, SortsEveryLengthAndOrder) {
  // Lengths around the powers of two that set the first gap.
  for (int n = 2; n <= 34; ++n) {
    Strings list;
    for (int i = 0; i < n; ++i)
      list.push_back(std::string(1, static_cast<char>('A' + (i * 7) % n)));
    SortWorkStrings(list, 0, list.size() - 1);
    for (int i = 1; i < n; ++i) EXPECT_LE(list[i - 1], list[i]) << "n = " << n;
  }
}

TEST(ReplaceAllTest, NeverScansAReplacementAgain) {
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll(" the the x ", " the ", " "), " the x ");
  EXPECT_EQ(ReplaceAll("abcabc", "bc", ""), "aa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("", "a", "b"), "");
}

TEST(DeleteCharsTest, DeletesEveryByteOfTheSet) {
  EXPECT_EQ(DeleteChars("o'br`ien", "'`"), "obrien");
  EXPECT_EQ(DeleteChars("abc", ""), "abc");
  EXPECT_EQ(DeleteChars(std::string("a\0b", 3), std::string("\0", 1)), "ab");
}

TEST(FindCharClassTest, FindsTheFirstByteOfAClass) {
  EXPECT_EQ(FindCharClass("19th", kClassLetter), 3u);
  EXPECT_EQ(FindCharClass("19th", kClassDigit), 1u);
  EXPECT_EQ(FindCharClass("ab cd", kClassBlank), 3u);
  EXPECT_EQ(FindCharClass("ab-c", kClassPunct), 3u);
  EXPECT_EQ(FindCharClass("ab\x7f", kClassControl), 3u);
  EXPECT_EQ(FindCharClass("ab\x01", kClassControl), 3u);
  EXPECT_EQ(FindCharClass("a\x80", kClassHigh), 2u);
  EXPECT_EQ(FindCharClass("12", kClassLetter), 0u);
  EXPECT_EQ(FindCharClass("", kClassLetter), 0u);
  EXPECT_EQ(FindCharClass("..x1", kClassLetter | kClassDigit), 3u);
  // The edges of the punctuation ranges.
  for (const char c : std::string("!/:@[`{~")) EXPECT_EQ(CharClassOf(c), kClassPunct) << c;
}

TEST(TranslateCharsTest, MapsEveryByteThroughTheTable) {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  table['<'] = '[';
  table['>'] = ']';
  table[0xFF] = 'y';
  EXPECT_EQ(TranslateChars("i<x>i\xff", table), "i[x]iy");
}

TEST(NumberTextTest, GivesTheBareDigits) {
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(12), "12");
  EXPECT_EQ(NumberText(32767), "32767");
  EXPECT_EQ(NumberText(5000000000LL), "5000000000");
}

}  // namespace
}  // namespace vx
