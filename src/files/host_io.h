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
};

// The calls in force; starts as the real system calls.
HostIo& Host();

// Restores the real system calls (for tests that replaced some).
void ResetHost();

}  // namespace vx
