// The text of a LaTeX index entry (a level of its key, a sort text, a page, the target of a See)
// as the text of an index file, in code page 437:
//  - \textit{..} and \emph{..} become the span i<..>i, \textbf b<..>b, \underline u<..>u and
//    \textsc s<..>s (the letters the styled files give those styles);
//  - the accents \' \` \^ \" \~ \c \r on a letter (a{a}, {\i} for the dotless i) and \ss \ae \AE
//    \aa \AA become the letter of code page 437 where it has one;
//  - \& \% \# \_ \$ become the character, "\ " and ~ a blank;
//  - the braces of a group go, as TeX prints only what is inside;
//  - any other command is kept as written, the braces of the groups that follow it written as
//    "[" and "]", and noted; so are a brace written as \{ or \} and the characters "<" and ">",
//    which the index file holds only as markup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sort/reading_notes.h"

namespace vx {

// The span letter that a LaTeX command stands for (its name without the backslash), 0 for none.
char TexSpanLetter(std::string_view command);

// Appends `tex` (code page 437, its braces balanced) as index-file text to `out`; what cannot be
// mapped is noted on line `line`.
void AppendTexText(std::string_view tex, std::string& out, ReadingNotes& notes, std::uint64_t line);

}  // namespace vx
