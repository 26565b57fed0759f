// The entries of a LaTeX document as LaTeX writes them for an index program: one
// \indexentry{KEY}{PAGE} a line, read with makeindex's default conventions.
//  - KEY holds up to three levels separated by "!"; each level may be SORT@SHOWN, sorted by SORT
//    and printed as SHOWN, which the index file keeps as SHOWN{SORT} (hidden sort text). A third
//    level (and any after it) is joined to the second with ", " and noted.
//  - "|" ends the levels and begins the page's format: |( and |) open and close a range, |see{X}
//    and |seealso{X} make See and See also references, |textbf, |textit, |emph, |underline and
//    |textsc a span around the page; hyperref's |hyperpage and |hyperindexformat{\FORMAT} are
//    read as the format they carry. Any other format is left out and noted.
//  - A double quote makes the character after it plain (\" is TeX's umlaut, not a quote); the
//    braces are balanced as TeX balances them (\{ and \} are no braces), and "!", "@" and "|"
//    count only outside inner braces.
//  - The text of the levels, of a page and of a See is TeX (tex_text.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "indexfile/index_record.h"
#include "sort/reading_notes.h"

namespace vx {

// Error numbers of .idx lines.
inline constexpr int kErrorNotAnIndexEntry = 243;  // not \indexentry{KEY}{PAGE}
inline constexpr int kErrorUnbalancedBraces = 244;
inline constexpr int kErrorMissingPage = 245;   // no page, or an empty one
inline constexpr int kErrorEmptyLevel = 246;    // an empty level, or an empty side of "@"
inline constexpr int kErrorTwoSortTexts = 247;  // a second "@" in one level

// Reads one line (without its line end) into `record`: the subject and the subheading, and as
// citations the one piece of this line (page_pieces.h). UTF-8 text is converted to code page 437
// first (Cp437Line). False for a line that holds only blanks. What is noted, is noted on line
// `line`. Throws LineFailure without a line number: Cp437Line's 241 and 242, and 243-247.
bool ReadIdxEntry(std::string_view line, std::uint64_t line_number, IndexRecord& record,
                  std::string& scratch, ReadingNotes& notes);

}  // namespace vx
