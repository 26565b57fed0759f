// The changes the layout engine makes to the text of a record before laying it out: initials
// spaced, the punctuation before a cross reference.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

// Puts a blank after every period that stands between two letters ("C.P.E." -> "C. P. E."),
// then collapses runs of blanks; a text left as one blank becomes empty.
std::string SeparateInitials(std::string text);

// Where the cross reference of the citations is: the position of their first "ee also" (so that a
// capital and a small "See also" both count), std::string_view::npos when they hold none.
std::size_t FindCrossReference(std::string_view citations);

// When the citations hold "ee also", the nearest ".", "," or ";" before it becomes ".".
void MarkCrossReference(std::string& citations);
// The same for the citations that stand in `text` from position `from` (0-based) on.
void MarkCrossReference(std::string& text, std::size_t from);

}  // namespace vx
