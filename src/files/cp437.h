// Code page 437 to Unicode, for drawing cells and for readable test output.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// The Unicode code point shown for a CP437 byte; 0-31 and 127 show the PC glyphs.
char32_t Cp437ToUnicode(unsigned char byte);
// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t c);
// UTF-8 text of CP437 bytes.
std::string Cp437ToUtf8(std::string_view bytes);
// CP437 bytes of UTF-8 text (for writing expected screens in tests); characters without a
// CP437 form become '?'.
std::string Utf8ToCp437(std::string_view utf8);

// The CP437 byte of a code point, -1 when code page 437 has none. Code points below 128 are their
// own bytes (controls included); a glyph that a control byte shows, such as U+263A, gives that
// byte.
int UnicodeToCp437(char32_t c);

// What stopped a conversion of UTF-8 text: nothing (ok), a byte sequence that is not UTF-8
// (character 0), or a character that code page 437 cannot hold.
struct Utf8Problem {
  bool ok = true;
  std::size_t offset = 0;  // of the sequence in the text
  char32_t character = 0;  // the character without a CP437 byte; 0 when the text is not UTF-8
};

// CP437 bytes of UTF-8 text into `out`, refusing what has no exact CP437 form: a sequence that is
// not UTF-8 (cut short, a longer form than needed, a surrogate) or a character that code page 437
// cannot hold. `out` then holds the bytes converted before it.
Utf8Problem Utf8ToCp437Exactly(std::string_view utf8, std::string& out);

}  // namespace vx
