// A change the layout engine makes to the text of a record before laying it out: initials spaced.
#pragma once

#include <string>

namespace vx {

// Puts a blank after every period that stands between two letters ("C.P.E." -> "C. P. E."),
// then collapses runs of blanks; a text left as one blank becomes empty.
std::string SeparateInitials(std::string text);

}  // namespace vx
