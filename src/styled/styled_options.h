// What a styled file is made with besides the format settings: its format, the styles of the
// emphasis spans, the letter headings, and the title of the document.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "locators/locator_style.h"
#include "styled/span_styles.h"

namespace vx {

class HtmlLinks;

enum class StyledFormat { kRtf, kHtml, kLatex };

// The dash between the two numbers of a range: an en dash, or the hyphen of the print file.
enum class RangeDash : unsigned char { kEnDash, kHyphen };

struct StyledOptions {
  StyledFormat Format = StyledFormat::kHtml;
  SpanStyles Spans;
  bool LetterHeadings = false;
  // The document's title (the HTML title, the RTF document's title), as host text (UTF-8); empty
  // gives "Index".
  std::string Title;
  // How the citations are written (as keyed unless chosen), and the dash of a range. The words of
  // a cross reference are set in italics, their targets in roman.
  LocatorStyle Locators;
  RangeDash Dash = RangeDash::kEnDash;
  // HTML: the targets that are subjects, linked to their entries, and with letter headings the
  // line of letter links above the entries (read from the index first); none when null.
  HtmlLinks* Links = nullptr;
};

// The format a --to word names: rtf, html or latex; nullopt for any other word (text, the print
// file, is the caller's).
std::optional<StyledFormat> StyledFormatNamed(std::string_view word);

// The format a file name's extension asks for, in any case: .rtf, .html or .htm, .tex; nullopt
// for any other (the print file).
std::optional<StyledFormat> StyledFormatForFileName(std::string_view name);

// The title a styled file takes from its input's name: the name without its directories and from
// its last period on ("books/COAST.IND" gives "COAST"); empty for "-" (standard input).
std::string TitleFromInputName(std::string_view name);

}  // namespace vx
