// A format's table of escapes holds each byte as the format writes it, and text written through
// it a run at a time is what writing each byte from the table gives: for texts of every length up
// to some beyond two vectors, with a byte to escape anywhere, whether the format's specials are
// looked for sixteen bytes at a time (up to four) or a byte at a time (more). Each text is a block
// of its own on the heap, so that the sanitizers' build sees a byte read beyond it.
#include "styled/byte_escapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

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
      std::unique_ptr<char[]> block(new char[text.size()]);
      std::copy(text.begin(), text.end(), block.get());
      DocumentText out;
      escapes->Append(out, std::string_view(block.get(), text.size()));
      return std::string(out.View());
    };
    auto one_by_one = [&](const std::string& text) {
      std::string out;
      for (const char b : text) out += escapes->Of(static_cast<unsigned char>(b));
      return out;
    };
    const char kEscaped[] = {'\0', '\x1F', '\x7F', '\x80', '\xFF', '&', '"', '_'};
    for (std::size_t length = 0; length <= 40; ++length) {
      std::string letters(length, ' ');
      for (std::size_t i = 0; i < length; ++i) letters[i] = static_cast<char>('a' + i % 26);
      EXPECT_EQ(written(letters), letters);
      for (const char escaped : kEscaped) {
        for (std::size_t at = 0; at < length; ++at) {
          std::string one = letters;
          one[at] = escaped;
          one[length - 1 - at] = escaped;
          EXPECT_EQ(written(one), one_by_one(one)) << length << " " << at;
        }
      }
    }
  }
}

TEST(DocumentText, KeepsItsBytesAsItGrows) {
  DocumentText text;
  std::string expected;
  for (int i = 0; expected.size() < 200000; ++i) {
    const std::string piece(static_cast<std::size_t>(i % 5000), static_cast<char>('a' + i % 26));
    text += piece;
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
