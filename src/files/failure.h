// Failures of file, device and data operations, carried as the program's error numbers.
#pragma once

#include <sys/types.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace vx {

// A host file by its device and inode.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};

// A failure with its error number (below 200: file and device errors; 200 up: the program's own
// conditions). `path` names the file concerned, as the user typed it, when one is known.
class Failure : public std::runtime_error {
 public:
  explicit Failure(int code, std::string path = {});
  int code;
  std::string path;
  // For a failure while writing: the regular file the program was writing, so that a half-written
  // output is deleted only while its name still leads to that very file.
  std::optional<FileId> written;
};

// Error numbers of the host failures (errno values) the program distinguishes.
int ErrorNumberForErrno(int err);

// An input that the host will not let the program read (permission denied). The error box has
// only "Disk write-protected." for a denied permission, which misleads about a file to be read;
// the commands name the file that cannot be read instead. (The screen's file prompts never get
// here: a file they cannot open for reading counts as not found.)
inline constexpr int kErrorCannotRead = 235;

// The error number of a failure to open an input for reading.
int ReadErrorNumberForErrno(int err);

}  // namespace vx
