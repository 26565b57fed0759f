// Where a host name leads: its links followed one by one, and the names that stand for an open
// descriptor of this process. /dev/stdin, /dev/stdout, /dev/stderr and /dev/fd/N lead to the
// entries of /proc/self/fd, whose links name the file behind each descriptor ("/home/me/log.txt",
// "pipe:[4711]"). Opened or replaced by that name, the file would be a new one: read from its
// start, emptied, renamed over, or not found at all for a pipe. Such a name is the descriptor
// itself, and the program reads and writes through the descriptor, as it does for "-".
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace vx {

struct FollowedName {
  std::string path;                 // the last name reached, each link relative to its directory
  std::optional<struct stat> info;  // what lstat says of it, a name that is no link; nullopt when
                                    // nothing has that name, or for a descriptor
  std::optional<int> descriptor;    // the descriptor the name stands for (then `path` is its name)
  int error = 0;                    // the errno of a failure on the way (ELOOP: too many links)
};

// Follows the links of `path` until a name that is no link, or one that stands for a descriptor.
FollowedName FollowName(const std::string& path);

// The open descriptor of this process that `path` stands for, through any of its links; nullopt
// for every other name (and for "-", which each caller takes as its own standard stream).
std::optional<int> DescriptorOfName(const std::string& path);

// A descriptor of its own (close-on-exec) on the file behind `fd`, sharing its offset and its
// append mode; -1 with errno set when that fails (ENOENT when `fd` is not open, as the kernel
// answers for its name).
int DuplicateDescriptor(int fd);

}  // namespace vx
