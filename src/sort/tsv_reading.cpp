/*
 * Turns one line of tab-separated text into a record of up to three fields. UTF-8 input is
 * converted to code page 437 before it is split, and a failure names the character or byte that
 * stopped it.
 */
#include "sort/tsv_reading.h"

#include <cstdio>

#include "files/cp437.h"
#include "indexfile/text_ops.h"
#include "sort/line_failure.h"

namespace vx {
namespace {

// U+20AC gives "€" (U+20AC), while U+2013, in the hidden range, gives only (U+2013).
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

bool ReadTsvEntry(std::string_view line, TextEncoding encoding, IndexRecord& record,
                  std::string& scratch) {
  if (encoding == TextEncoding::kUtf8) {
    const Utf8Problem problem = Utf8ToCp437Exactly(line, scratch);
    if (!problem.ok) {
      if (problem.character != 0)
        throw LineFailure(kErrorNotInCp437, CharacterName(problem.character));
      throw LineFailure(kErrorNotUtf8, ByteName(static_cast<unsigned char>(line[problem.offset])));
    }
    // From here the line is a view of `scratch`, which must stay unchanged until the fields are
    // copied out.
    line = scratch;
  }
  std::string* const fields[] = {&record.Subject, &record.Subheading, &record.Citations};
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    std::size_t tab = line.find('\t', start);
    if (i == 2 && tab != std::string_view::npos) throw LineFailure(kErrorTooManyFields);
    const std::string_view field =
        start > line.size() ? std::string_view() : line.substr(start, tab - start);
    *fields[i] = TrimBlanks(field);
    // Without a tab, start goes one past the end, which marks the remaining fields as missing:
    // "a", tab, "b" has size 3, so start becomes 4 and Citations is set empty. A substr from there
    // would throw.
    start = tab == std::string_view::npos ? line.size() + 1 : tab + 1;
  }
  return !record.Subject.empty() || !record.Subheading.empty() || !record.Citations.empty();
}

}  // namespace vx
