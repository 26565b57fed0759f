// A list of ignored words typed on a command line follows the rules of a word list.
#include "convert/ignore_words.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(IgnoredWordsFromText, KeepsWordsAsAWordListDoes) {
  struct Case {
    const char* list;
    IgnoredWords words;
  } cases[] = {
      {"the,a,and", {"a       ", "and     ", "the     "}},
      {" The , OF ,,", {"of      ", "the     "}},
      {"extraordinary", {"extraord"}},
      {"\"quoted\"", {"quoted  "}},
      {"", {}},
      {" , ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(IgnoredWordsFromText(c.list), c.words) << c.list;
}

TEST(IgnoredWordsFromText, TakesFiftyWordsAtMost) {
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "w" + std::to_string(i) + ",";
  ASSERT_TRUE(IgnoredWordsFromText(fifty).has_value());
  EXPECT_EQ(IgnoredWordsFromText(fifty)->size(), 50u);
  EXPECT_FALSE(IgnoredWordsFromText(fifty + "one-more").has_value());
}

}  // namespace
}  // namespace vx
