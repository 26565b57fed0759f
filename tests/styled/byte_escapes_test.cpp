// A format's table of escapes holds each byte as the format writes it, and text written through
// it a run at a time is what writing each byte from the table gives: for texts of every length up
// to some beyond two vectors, with a byte to escape anywhere, whether the format's specials are
// looked for sixteen bytes at a time (up to four) or a byte at a time (more).
#include "styled/byte_escapes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/scanned_texts.h"

namespace vx {
namespace {

// A character as its code point in hex, in brackets.
void Bracketed(std::string& out, char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "[%x]", static_cast<unsigned>(c));
  out += hex;
}

TEST(ByteEscapes, HoldEachByteAsTheFormatWritesIt) {
  const ByteEscapes escapes("&<", Bracketed);
  const struct {
    unsigned char byte;
    std::string_view written;
  } cases[] = {
      {'a', "a"},       {' ', " "},       {'~', "~"},       {'>', ">"},  // printable, not special
      {'&', "[26]"},    {'<', "[3c]"},                                   // the format's specials
      {0x00, "[20]"},   {0x01, "[263a]"}, {0x1F, "[25bc]"},              // the PC glyphs
      {0x7F, "[2302]"}, {0x82, "[e9]"},   {0xE1, "[df]"},   {0xFF, "[a0]"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapes.Of(c.byte), c.written) << int{c.byte};
}

TEST(ByteEscapes, WriteATextAsItsBytesOneByOne) {
  const ByteEscapes scanned("&<>\"", Bracketed);
  const ByteEscapes bytewise("\\{}#$%&_", Bracketed);
  for (const ByteEscapes* escapes : {&scanned, &bytewise}) {
    auto written = [&](const std::string& text) {
      const test::HeapText heap(text);
      DocumentText out;
      escapes->Append(out, heap.View());
      return std::string(out.View());
    };
    auto one_by_one = [&](const std::string& text) {
      std::string out;
      for (const char b : text) out += escapes->Of(static_cast<unsigned char>(b));
      return out;
    };
    for (std::size_t length = 0; length <= test::kLongestScanned; ++length)
      EXPECT_EQ(written(test::Letters(length)), test::Letters(length));
    for (const char escaped : {'\0', '\x1F', '\x7F', '\x80', '\xFF', '&', '"', '_'}) {
      test::ForEachPlace(escaped, [&](std::string text, std::size_t at) {
        text[text.size() - 1 - at] = escaped;
        EXPECT_EQ(written(text), one_by_one(text)) << text.size() << " " << at;
      });
    }
  }
}

TEST(DocumentText, KeepsItsBytesAsItGrows) {
  DocumentText text;
  std::string expected;
  for (int i = 0; expected.size() < 200000; ++i) {
    const std::string piece(static_cast<std::size_t>(i % 5000), static_cast<char>('a' + i % 26));
    text += piece;
    text += std::string_view();  // no bytes, and none to copy from
    text += '.';
    expected += piece;
    expected += '.';
  }
  EXPECT_EQ(text.View(), expected);
  text.Clear();
  text += "after";
  EXPECT_EQ(text.View(), "after");
}

}  // namespace
}  // namespace vx
