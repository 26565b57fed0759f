/*
 * Turns errno values into the error numbers a Failure carries; the variant for reading differs
 * from the general table only where permission is denied.
 */
#include "files/failure.h"

#include <cerrno>

namespace vx {

Failure::Failure(int c, std::string p)
    : std::runtime_error("error " + std::to_string(c)), code(c), path(std::move(p)) {}

int ErrorNumberForErrno(int err) {
  switch (err) {
    case ENOENT:
      return 53;
    case ENOTDIR:
      return 76;
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 61;
    case EMFILE:
    case ENFILE:
      return 67;
    case EIO:
      return 72;
    case ENOMEDIUM:
      return 71;
    default:
      return 75;
  }
}

int ReadErrorNumberForErrno(int err) {
  // EROFS is not singled out here, so it still gives 70.
  return err == EACCES || err == EPERM ? kErrorCannotRead : ErrorNumberForErrno(err);
}

}  // namespace vx
