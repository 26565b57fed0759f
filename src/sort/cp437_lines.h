// The text of a line of entries in code page 437: UTF-8 converted exactly, or refused with the
// character or the bytes named, for every reader of entries in text (plain text, LaTeX's .idx).
#pragma once

#include <string>
#include <string_view>

namespace vx {

enum class TextEncoding { kUtf8, kCp437 };

// Error numbers of lines of entries in text.
inline constexpr int kErrorNotInCp437 = 241;  // a character that code page 437 cannot hold
inline constexpr int kErrorNotUtf8 = 242;     // a line that is not UTF-8

// The byte-order mark a UTF-8 file may begin with; it is no part of the first entry.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The line in code page 437: the line itself when it is in code page 437 already, else its UTF-8
// converted into `scratch`. Throws LineFailure without a line number: 241 for a character that
// code page 437 cannot hold (its Detail names the character, as "\"€\" (U+20AC)"), 242 for bytes
// that are not UTF-8 (Detail: the first of them, as "byte 0xFF").
std::string_view Cp437Line(std::string_view line, TextEncoding encoding, std::string& scratch);

}  // namespace vx
