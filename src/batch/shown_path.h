// A host path as a report shows it: control characters, a backslash and bytes that are not UTF-8
// escaped, so that a file name cannot move the cursor or change the colours of the terminal.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// Tab, line feed and carriage return as \t, \n, \r; a backslash as \\; other bytes below 32, 127,
// the control characters 128-159 and bytes that are not part of a UTF-8 character as \xHH, byte by
// byte. Everything else stays.
std::string ShownPath(std::string_view path);

}  // namespace vx
