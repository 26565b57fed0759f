// The message lines of every error number, for the error box and for the batch commands.
#pragma once

#include <string>
#include <utility>

namespace vx {

// The two message lines for an error number (the second may be empty); `file` is the full path
// that the messages of 53, 61 and 235 name.
std::pair<std::string, std::string> ErrorMessage(int code, const std::string& file);

}  // namespace vx
