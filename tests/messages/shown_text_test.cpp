// Names as messages show them: what a terminal would obey is escaped, every printable character
// (UTF-8 included) is left as it is.
#include "messages/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(ShownTextTest, ControlsAndBrokenUtf8AreEscapedTheRestStays) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"BOOK.IND", "BOOK.IND"},
      {"/home/me/my books/a\\b.ind", "/home/me/my books/a\\b.ind"},
      {"\x1b[2J", "\\x1b[2J"},
      {"a\rb\nc\td", "a\\x0db\\x0ac\\x09d"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x96", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x96"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},  // a C1 control (CSI) in UTF-8
      {"\x9b"
       "31m",
       "\\x9b31m"},  // and as a lone byte
      {"latin \xe9t\xe9", "latin \\xe9t\\xe9"},
      {"cut \xe2\x82", "cut \\xe2\\x82"},
      {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace vx
