// Code page 437 to Unicode, for drawing cells and for readable test output.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// The Unicode code point shown for a CP437 byte; 0-31 and 127 show the PC glyphs.
char32_t Cp437ToUnicode(unsigned char byte);
// Appends the UTF-8 bytes of a code point of the Basic Multilingual Plane.
void AppendUtf8(std::string& out, char32_t c);
// UTF-8 text of CP437 bytes.
std::string Cp437ToUtf8(std::string_view bytes);
// CP437 bytes of UTF-8 text (for writing expected screens in tests); characters without a
// CP437 form become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace vx
