// Code page 437 as the terminal shows it.
#include "files/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace vx {
namespace {

TEST(Cp437Test, GlyphsOfTheControlRangeAndTheFrames) {
  struct Case {
    unsigned char byte;
    char32_t shown;
  } cases[] = {
      {0x01, U'☺'}, {0x10, U'►'}, {0x11, U'◄'},      {0x1A, U'→'}, {0x1B, U'←'}, {0x7F, U'⌂'},
      {0x41, U'A'}, {0x80, U'Ç'}, {0x91, U'æ'},      {0x92, U'Æ'}, {0xB3, U'│'}, {0xB4, U'┤'},
      {0xB5, U'╡'}, {0xBA, U'║'}, {0xBD, U'╜'},      {0xC3, U'├'}, {0xC4, U'─'}, {0xC6, U'╞'},
      {0xCD, U'═'}, {0xD3, U'╙'}, {0xD6, U'╓'},      {0xB7, U'╖'}, {0xDD, U'▌'}, {0xDE, U'▐'},
      {0xE1, U'ß'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.shown) << int(c.byte);
}

TEST(Cp437Test, EveryByteAboveBlankHasItsOwnGlyphAndRoundTrips) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    if (b == ' ') continue;
    char32_t u = Cp437ToUnicode(static_cast<unsigned char>(b));
    EXPECT_NE(u, U' ') << b;
    EXPECT_TRUE(seen.insert(u).second) << "glyph used twice at byte " << b;
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << b;
  }
}

}  // namespace
}  // namespace vx
