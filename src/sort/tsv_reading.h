// Entries in plain text, one a line: subject TAB subheading TAB citations, as a spreadsheet or
// another tool writes them, in UTF-8 or in code page 437.
#pragma once

#include <string>
#include <string_view>

#include "indexfile/index_record.h"
#include "sort/cp437_lines.h"

namespace vx {

// The error number of a line of entries in plain text with more than three fields (the others
// are those of cp437_lines.h).
inline constexpr int kErrorTooManyFields = 240;

// Reads one line (without its line end) into `record`: the text up to the first TAB is the
// subject, up to the second the subheading, the rest the citations; missing fields are empty and
// each field loses the blanks at its two ends. UTF-8 text is converted to code page 437 first
// (Cp437Line). False for a line that holds no entry (only blanks and tabs, or nothing). Throws
// LineFailure without a line number: 240 for a fourth field, and Cp437Line's 241 and 242.
// Whether the fields can be written to an index file is WriteIndexRecord's to say.
bool ReadTsvEntry(std::string_view line, TextEncoding encoding, IndexRecord& record,
                  std::string& scratch);

}  // namespace vx
