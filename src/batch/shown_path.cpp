/*
 * Turns a host path into text that is fit for a terminal. A byte from 128 up is first tried as the
 * start of a UTF-8 character, which is copied whole when valid; otherwise that one byte is escaped
 * and decoding starts again at the next.
 */
#include "batch/shown_path.h"

#include <cstdio>

namespace vx {
namespace {

// The length of the UTF-8 character at `at`, 0 when the bytes there are not one or are one of the
// control characters 128-159, which some terminals obey.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
  const auto b = static_cast<unsigned char>(s[at]);
  std::size_t n;
  unsigned min;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    // The minimum is 0xA0 and not 0x80, which turns away the control characters 128-159.
    min = 0xA0;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (at + n > s.size()) return 0;
  // Keeps the value bits of the first byte: the mask is 0x1F for n = 2, 0x0F for 3 and 0x07 for 4.
  // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  unsigned code = b & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[at + i]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3F);
  }
  // Refuses characters written longer than needed, values past the end of Unicode and surrogates.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string ShownPath(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size();) {
    const auto b = static_cast<unsigned char>(path[i]);
    if (b >= 0x80) {
      if (const std::size_t n = Utf8Length(path, i)) {
        out.append(path.substr(i, n));
        i += n;
        continue;
      }
    }
    ++i;
    switch (b) {
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      default:
        break;
    }
    if (b < 0x20 || b >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

}  // namespace vx
