/*
 * Builds a path for display by cutting the directory's tail before the file name is added.
 */
#include "convert/screens/display_path.h"

namespace vx {

std::string DisplayFileName(std::string_view directory, std::string_view file_name) {
  std::string out(directory);
  const std::size_t slash = directory.size() > 3 ? directory.find('\\', 3) : std::string::npos;
  // A backslash in last place has nothing after it to cut.
  if (slash != std::string_view::npos && slash + 1 < directory.size()) {
    out.resize(slash + 1);
    out += "\xF9\xF9\xF9\xF9\\";
  }
  out += file_name;
  return out;
}

}  // namespace vx
