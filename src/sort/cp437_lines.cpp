#include "sort/cp437_lines.h"

#include <cstdio>

#include "files/cp437.h"
#include "sort/line_failure.h"

namespace vx {
namespace {

std::string CharacterName(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string shown;
  // The character itself where a terminal shows it as it is: not a control, not one of the
  // spaces, joiners and direction marks of general punctuation, not beyond the Basic
  // Multilingual Plane.
  const bool invisible = c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x2000 && c < 0x2070) ||
                         c == 0xFEFF || c > 0xFFFF;
  if (!invisible) {
    shown = "\"";
    AppendUtf8(shown, c);
    shown += "\" ";
  }
  return shown + "(" + code + ")";
}

std::string ByteName(unsigned char b) {
  char text[16];
  std::snprintf(text, sizeof text, "byte 0x%02X", b);
  return text;
}

}  // namespace

std::string_view Cp437Line(std::string_view line, TextEncoding encoding, std::string& scratch) {
  if (encoding == TextEncoding::kCp437) return line;
  const Utf8Problem problem = Utf8ToCp437Exactly(line, scratch);
  if (!problem.ok) {
    if (problem.character != 0)
      throw LineFailure(kErrorNotInCp437, CharacterName(problem.character));
    throw LineFailure(kErrorNotUtf8, ByteName(static_cast<unsigned char>(line[problem.offset])));
  }
  return scratch;
}

}  // namespace vx
