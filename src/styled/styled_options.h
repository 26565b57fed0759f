// What a styled file is made with besides the format settings: its format, the styles of the
// emphasis spans, the letter headings, the titles of the document and of its two parts, and the
// columns of its pages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/byte_reader.h"
#include "locators/locator_style.h"
#include "styled/span_styles.h"

namespace vx {

class HtmlLinks;

enum class StyledFormat { kRtf, kHtml, kLatex, kDocx };

// The dash between the two numbers of a range: an en dash, or the hyphen of the print file.
enum class RangeDash : unsigned char { kEnDash, kHyphen };

struct StyledOptions {
  StyledFormat Format = StyledFormat::kHtml;
  SpanStyles Spans;
  bool LetterHeadings = false;
  // The document's title (the HTML title, the RTF document's title), as host text (UTF-8); empty
  // gives "Index".
  std::string Title;
  // The titles over the names and over the subjects of a Names/Subjects index (host text); an
  // empty one is left out.
  std::string NamesTitle = "Names";
  std::string SubjectsTitle = "Subjects";
  // The columns of the index on a page (1 or 2), where the format sets them: RTF, DOCX and the
  // HTML's print rules (LaTeX's theindex has its own).
  int Columns = 2;
  // How the citations are written (as keyed unless chosen), and the dash of a range. The words of
  // a cross reference are set in italics, their targets in roman.
  LocatorStyle Locators;
  RangeDash Dash = RangeDash::kEnDash;
  // HTML: the targets that are subjects, linked to their entries, and with letter headings the
  // line of letter links above the entries (read from the index first); none when null.
  HtmlLinks* Links = nullptr;
  // Opens the input anew, from its start, so that its records can be laid out in parts on several
  // threads at once; empty for an input that can be read only once (standard input).
  std::function<ByteReader()> ReopenInput;
};

// Reads --section-titles: "NAMES,SUBJECTS" (either may be empty), or "" for none; false, changing
// nothing, for a text with no comma or more than one.
bool SetSectionTitles(StyledOptions& options, std::string_view titles);

// The format a --to word names: rtf, html, latex or docx; nullopt for any other word (text, the
// print file, is the caller's).
std::optional<StyledFormat> StyledFormatNamed(std::string_view word);

// The format a file name's extension asks for, in any case: .rtf, .html or .htm, .tex,
// .docx; nullopt for any other (the print file).
std::optional<StyledFormat> StyledFormatForFileName(std::string_view name);

// The title a styled file takes from its input's name: the name without its directories and from
// its last period on ("books/COAST.IND" gives "COAST"); empty for "-" (standard input).
std::string TitleFromInputName(std::string_view name);

}  // namespace vx
