// The changes the layout engine makes to the subject and subheading of a record before laying
// them out: hidden text stripped, initials spaced.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// Puts a blank after every period that stands between two letters ("C.P.E." -> "C. P. E."),
// then collapses runs of blanks; a text left as one blank becomes empty.
std::string SeparateInitials(std::string text);

// A subject or subheading as the layout prints it: hidden text stripped and, with
// `separate_initials`, initials spaced. A view of the field itself when neither changes it, else
// of `room`.
std::string_view PrintedHeading(std::string_view field, bool separate_initials, std::string& room);

}  // namespace vx
