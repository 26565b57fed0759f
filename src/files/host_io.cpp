/*
 * Holds the table of system calls behind Host(): one changeable global for the whole process,
 * without a lock.
 */
#include "files/host_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace vx {
namespace {

// open takes variable arguments, so its address does not fit the table's three-parameter pointer.
int RealOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
int RealStat(const char* path, struct stat* st) {
  return ::stat(path, st);
}
int RealFstat(int fd, struct stat* st) {
  return ::fstat(fd, st);
}
struct dirent* RealReaddir(DIR* dir) {
  return ::readdir(dir);
}
int RealLstat(const char* path, struct stat* st) {
  return ::lstat(path, st);
}

// The order must follow HostIo's members: fsync and fdatasync share a type, so swapping them would
// still compile.
HostIo MakeReal() {
  return HostIo{RealOpen,    ::read,      ::write,   ::close,     ::unlink,   ::rename,
                RealStat,    RealFstat,   ::opendir, RealReaddir, ::closedir, ::getcwd,
                RealLstat,   ::readlink,  ::fsync,   ::fchmod,    ::fchown,   ::linkat,
                ::fdatasync, ::ftruncate, ::pwrite,  ::pread};
}

HostIo g_host = MakeReal();

}  // namespace

HostIo& Host() {
  return g_host;
}

void ResetHost() {
  g_host = MakeReal();
}

}  // namespace vx
