// Hidden text in braces, left out of what is printed.
#include "indexfile/hidden_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

struct TextCase {
  std::string in;
  std::string out;
};

TEST(StripHiddenText, RemovesBracedTextOnly) {
  const TextCase cases[] = {
      {"St. Louis{Saint Louis}", "St. Louis"},
      {"St.{Saint} Louis", "St. Louis"},
      {"word {hidden}, more", "word, more"},
      {"{a}b{c}d", "bd"},
      {"  plain  ", "  plain  "},  // without a brace nothing changes, blanks included
      {"alpha {beta", "alpha {beta"},
      {"a {b} {c", "a  {c"},
      {"a}b{c}d", "a}b{c}d"},    // the first "}" stands before the "{": nothing is removed
      {"x {y}  , z", "x  , z"},  // one " ," replaced per place
      {"{all hidden}", ""},
      {" Louis {Saint Louis} ", "Louis"},  // blanks trimmed once a brace was seen
  };
  for (const auto& c : cases) EXPECT_EQ(StripHiddenText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vx
