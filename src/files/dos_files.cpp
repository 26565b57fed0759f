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

// Only a regular file holds data: a directory, a pipe, a socket or a device is no index or print
// file (a pipe or a terminal could keep a read waiting for ever, and a device is never a file
// to empty or to delete after a failure).
void RefuseNonFile(const struct stat& info, std::string_view dos_path) {
  if (!S_ISREG(info.st_mode)) throw Failure(75, std::string(dos_path));
}

// Opens `host` and checks again on the open file, in case the name was given to something else in
// between; O_NONBLOCK keeps the open of a pipe from waiting (it means nothing for a regular file).
int OpenRegular(const std::string& host, int flags, std::string_view dos_path) {
  const int fd = RetryOnInterrupt(
      [&] { return Host().open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666); });
  if (fd < 0) ThrowErrno(dos_path);
  struct stat info;
  if (Host().fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Host().close(fd);
    throw Failure(75, std::string(dos_path));
  }
  return fd;
}

}  // namespace

ByteReader OpenForReading(const Drives& drives, std::string_view dos_path) {
  const std::string host = drives.Resolve(dos_path);
  struct stat info;
  if (Host().stat(host.c_str(), &info) != 0) ThrowErrno(dos_path);
  RefuseNonFile(info, dos_path);
  return ByteReader::FromDescriptor(OpenRegular(host, O_RDONLY, dos_path), std::string(dos_path));
}

ByteWriter CreateForWriting(const Drives& drives, std::string_view dos_path) {
  const std::string host = drives.Resolve(dos_path);
  struct stat info;
  if (Host().stat(host.c_str(), &info) == 0) {
    RefuseNonFile(info, dos_path);
  } else if (errno != ENOENT) {
    ThrowErrno(dos_path);
  }
  return ByteWriter(OpenRegular(host, O_WRONLY | O_CREAT | O_TRUNC, dos_path),
                    std::string(dos_path));
}

void DeleteDosFile(const Drives& drives, std::string_view dos_path) {
  const std::string host = drives.Resolve(dos_path);
  struct stat info;
  if (Host().stat(host.c_str(), &info) != 0) ThrowErrno(dos_path);
  if (S_ISDIR(info.st_mode)) throw Failure(75, std::string(dos_path));
  if (Host().unlink(host.c_str()) != 0) ThrowErrno(dos_path);
}

void DeleteWrittenFile(const Drives& drives, std::string_view dos_path, const FileId& written) {
  try {
    const std::string host = drives.Resolve(dos_path);
    struct stat info;
    if (Host().lstat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (FileId{info.st_dev, info.st_ino} == written) Host().unlink(host.c_str());
  } catch (const Failure&) {
    // the name no longer leads anywhere: nothing to delete
  }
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
