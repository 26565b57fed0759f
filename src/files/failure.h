// Failures of file, device and data operations, carried as the program's error numbers.
#pragma once

#include <stdexcept>
#include <string>

namespace vx {

// A failure with its error number (below 200: file and device errors; 200 up: the program's own
// conditions). `path` names the file concerned, as the user typed it, when one is known.
class Failure : public std::runtime_error {
 public:
  explicit Failure(int code, std::string path = {});
  int code;
  std::string path;
};

// Error numbers of the host failures (errno values) the program distinguishes.
int ErrorNumberForErrno(int err);

}  // namespace vx
