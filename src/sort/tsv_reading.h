// Entries in plain text, one a line: subject TAB subheading TAB citations, as a spreadsheet or
// another tool writes them, in UTF-8 or in code page 437.
#pragma once

#include <string>
#include <string_view>

#include "indexfile/index_record.h"

namespace vx {

enum class TextEncoding { kUtf8, kCp437 };

// Error numbers of lines of entries in plain text.
inline constexpr int kErrorTooManyFields = 240;  // more than three fields on a line
inline constexpr int kErrorNotInCp437 = 241;     // a character that code page 437 cannot hold
inline constexpr int kErrorNotUtf8 = 242;        // a line that is not UTF-8

// The byte-order mark a UTF-8 file may begin with; it is no part of the first entry.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Reads one line (without its line end) into `record`: the text up to the first TAB is the
// subject, up to the second the subheading, the rest the citations; missing fields are empty and
// each field loses the blanks at its two ends. UTF-8 text is converted to code page 437 first.
// False for a line that holds no entry (only blanks and tabs, or nothing). Throws LineFailure
// without a line number: 240 for a fourth field, 241 for a character code page 437 cannot hold
// (its Detail names the character), 242 for bytes that are not UTF-8 (Detail: the first of them).
// Whether the fields can be written to an index file is WriteIndexRecord's to say.
bool ReadTsvEntry(std::string_view line, TextEncoding encoding, IndexRecord& record,
                  std::string& scratch);

}  // namespace vx
