// Opening, creating, deleting and comparing files named by DOS paths.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/dos_path.h"
#include "files/drives.h"
#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"

namespace vx {
namespace {

[[noreturn]] void ThrowErrno(std::string_view dos_path) {
  throw Failure(ErrorNumberForErrno(errno), std::string(dos_path));
}

// Refuses what cannot be a data file: a directory, and a pipe or socket, whose open could wait
// for ever.
void RefuseNonFile(const struct stat& info, std::string_view dos_path) {
  if (S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
    throw Failure(75, std::string(dos_path));
}

}  // namespace

ByteReader OpenForReading(const Drives& drives, std::string_view dos_path) {
  const std::string host = drives.Resolve(dos_path);
  struct stat info;
  if (Host().stat(host.c_str(), &info) != 0) ThrowErrno(dos_path);
  RefuseNonFile(info, dos_path);
  const int fd =
      RetryOnInterrupt([&] { return Host().open(host.c_str(), O_RDONLY | O_CLOEXEC, 0); });
  if (fd < 0) ThrowErrno(dos_path);
  return ByteReader::FromDescriptor(fd, std::string(dos_path));
}

ByteWriter CreateForWriting(const Drives& drives, std::string_view dos_path) {
  const std::string host = drives.Resolve(dos_path);
  struct stat info;
  if (Host().stat(host.c_str(), &info) == 0) {
    RefuseNonFile(info, dos_path);
  } else if (errno != ENOENT) {
    ThrowErrno(dos_path);
  }
  const int fd = RetryOnInterrupt(
      [&] { return Host().open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); });
  if (fd < 0) ThrowErrno(dos_path);
  return ByteWriter(fd, std::string(dos_path));
}

void DeleteDosFile(const Drives& drives, std::string_view dos_path) {
  const std::string host = drives.Resolve(dos_path);
  struct stat info;
  if (Host().stat(host.c_str(), &info) != 0) ThrowErrno(dos_path);
  if (S_ISDIR(info.st_mode)) throw Failure(75, std::string(dos_path));
  if (Host().unlink(host.c_str()) != 0) ThrowErrno(dos_path);
}

bool ProbeFile(const Drives& drives, std::string_view dos_path) {
  try {
    ByteReader probe = OpenForReading(drives, dos_path);
    probe.Close();
    return true;
  } catch (...) {
    return false;
  }
}

bool SameFile(const Drives& drives, std::string_view a, std::string_view b) {
  if (NormalDosPath(a) == NormalDosPath(b)) return true;
  try {
    const std::string ha = drives.Resolve(a);
    const std::string hb = drives.Resolve(b);
    if (ha == hb) return true;  // also when the file is still to be made
    struct stat sa, sb;
    if (Host().stat(ha.c_str(), &sa) != 0 || Host().stat(hb.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace vx
