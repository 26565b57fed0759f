// The short form in which option 11 shows a file on its progress screen.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// The directory cut after its first backslash at the fourth character or later, then, when that
// shortened it, four bytes 249 and a backslash; then the file name. C:\BOOK\PART1\ with X.IND
// shows as C:\BOOK\ + dots + \X.IND; C:\BOOK\ and C:\ stay as they are.
std::string DisplayFileName(std::string_view directory, std::string_view file_name);

}  // namespace vx
