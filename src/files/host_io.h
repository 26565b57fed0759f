// The one seam through which every file and device call of the program passes. Tests replace
// entries to inject failures the host cannot produce (a media error, permission denied as root).
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace vx {

struct HostIo {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buf, size_t n);
  ssize_t (*write)(int fd, const void* buf, size_t n);
  int (*close)(int fd);
  int (*unlink)(const char* path);
  int (*rename)(const char* from, const char* to);
  int (*stat)(const char* path, struct stat* st);
  int (*fstat)(int fd, struct stat* st);
  DIR* (*opendir)(const char* path);
  // Like readdir: nullptr at the end (errno unchanged) or on a failure (errno set).
  struct dirent* (*readdir)(DIR* dir);
  int (*closedir)(DIR* dir);
  char* (*getcwd)(char* buf, size_t size);
  // For the replacement of outputs: links followed, data brought to the disk, the mode and owner
  // of the file replaced kept, an unnamed file given its name.
  int (*lstat)(const char* path, struct stat* st);
  ssize_t (*readlink)(const char* path, char* buf, size_t size);
  int (*fsync)(int fd);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*linkat)(int from_dir, const char* from, int to_dir, const char* to, int flags);
  // The data of a file brought to the disk while it is still written (SyncBehind).
  int (*fdatasync)(int fd);
  // A file cut back to the length it had (a printout that did not fit on the disk).
  int (*ftruncate)(int fd, off_t length);
  // A header written again in place once what follows it is known (ByteWriter::Overwrite).
  ssize_t (*pwrite)(int fd, const void* buf, size_t n, off_t offset);
  // A file read in parts from where each begins (ByteReader::StartAt).
  ssize_t (*pread)(int fd, void* buf, size_t n, off_t offset);
};

// The calls in force; starts as the real system calls.
HostIo& Host();

// Restores the real system calls (for tests that replaced some).
void ResetHost();

}  // namespace vx
