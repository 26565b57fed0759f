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
  // The cast makes a failure print the byte as a number; an unsigned char would be streamed as a
  // raw character.
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.shown) << int(c.byte);
}

TEST(Cp437Test, EveryByteAboveBlankHasItsOwnGlyphAndRoundTrips) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    // The blank is skipped because the check below refuses U+0020 for every other byte; 0xFF
    // passes it, as its glyph is U+00A0.
    if (b == ' ') continue;
    char32_t u = Cp437ToUnicode(static_cast<unsigned char>(b));
    EXPECT_NE(u, U' ') << b;
    // Two bytes sharing a glyph could not both survive the round trip below, so this names the
    // cause when that fails.
    EXPECT_TRUE(seen.insert(u).second) << "glyph used twice at byte " << b;
    std::string one(1, static_cast<char>(b));
    // For example, 0x80 becomes U+00C7, then the two bytes C3 87, and must come back as 0x80.
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << b;
  }
}

// Different inputs may give the same byte: 0x01 itself and the three bytes of U+263A both come out
// as 0x01.
TEST(Utf8ToCp437Exactly, ConvertsWhatCodePage437HoldsAndRefusesTheRest) {
  struct Case {
    const char* what;
    std::string utf8;
    bool ok;
    std::string converted;  // what stands in the output (up to the refusal)
    // Counted in bytes of the input to where the refused sequence starts: "ab\xC3" gives 2, its
    // lead byte, not 3.
    std::size_t offset;
    // Set when the sequence is well formed but has no CP437 byte; 0 marks malformed UTF-8,
    // surrogates included.
    char32_t character;
  } cases[] = {
      {"ASCII and controls as they are", "ab\x01~", true, "ab\x01~", 0, 0},
      {"letters with diacritics", "caf\xC3\xA9 \xC3\x85", true, "caf\x82 \x8F", 0, 0},
      {"Greek and box drawing", "\xCE\xB1\xE2\x94\x80", true, "\xE0\xC4", 0, 0},
      {"a glyph of a control byte", "\xE2\x98\xBA", true, "\x01", 0, 0},
      {"a character CP437 lacks", "ab\xE2\x82\xAC", false, "ab", 2, U'\u20AC'},
      {"outside the Basic Multilingual Plane", "\xF0\x9F\x98\x80", false, "", 0, 0x1F600},
      {"a stray continuation byte", "a\x80", false, "a", 1, 0},
      {"a sequence cut short", "ab\xC3", false, "ab", 2, 0},
      {"a longer form than needed", "\xC0\xAF", false, "", 0, 0},
      {"a surrogate", "\xED\xA0\x80", false, "", 0, 0},
      {"a byte of Latin-1", "caf\xE9", false, "caf", 3, 0},
  };
  for (const Case& c : cases) {
    std::string out;
    const Utf8Problem p = Utf8ToCp437Exactly(c.utf8, out);
    EXPECT_EQ(p.ok, c.ok) << c.what;
    EXPECT_EQ(out, c.converted) << c.what;
    // Accepted rows hold only filler zeros in these two fields, so they are compared for refusals
    // alone.
    if (!c.ok) {
      EXPECT_EQ(p.offset, c.offset) << c.what;
      EXPECT_EQ(p.character, c.character) << c.what;
    }
  }
}

// One to four bytes, ending with U+10FFFF, the last code point Unicode has.
TEST(AppendUtf8, WritesEveryLengthOfSequence) {
  const struct {
    char32_t c;
    const char* utf8;
  } cases[] = {{U'A', "A"},
               {U'\u00E9', "\xC3\xA9"},
               {U'\u2302', "\xE2\x8C\x82"},
               {U'\U0001F600', "\xF0\x9F\x98\x80"},
               {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"}};
  for (const auto& c : cases) {
    std::string out;
    AppendUtf8(out, c.c);
    EXPECT_EQ(out, c.utf8) << static_cast<unsigned>(c.c);
  }
}

}  // namespace
}  // namespace vx
