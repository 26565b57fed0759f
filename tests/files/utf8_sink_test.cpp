// Code page 437 text passed on as UTF-8: each byte as its character, the line ends, the form feed
// and the other controls as they are.
#include "files/utf8_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(Utf8Sink, WritesEachByteAsItsCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain ASCII, 12-18\r\n", "plain ASCII, 12-18\r\n"},
      {"\f\r\n\x01\t", "\f\r\n\x01\t"},
      {"Br\x82"
       "lan, Stra\xE1"
       "e",
       "Br\u00E9lan, Stra\u00DFe"},
      {"\xE0 rays, \xAB of 3\x7F", "\u03B1 rays, \u00BD of 3\u2302"},
      {"\xC9\xCD\xBB", "\u2554\u2550\u2557"},
      {"", ""},
  };
  for (const auto& [cp437, utf8] : cases) {
    StringSink out;
    Utf8Sink sink(out);
    sink.Write(cp437);
    sink.Write(cp437);  // its room is reused
    EXPECT_EQ(out.text, utf8 + utf8) << cp437;
  }
}

}  // namespace
}  // namespace vx
