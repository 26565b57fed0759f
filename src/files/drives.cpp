/*
 * Keeps a table of 26 optional host directories, one per letter, and walks DOS paths down from
 * them. Resolve checks syntax first, then the drive, then looks up each component inside the
 * directory found so far. A malformed path therefore gives 75 even on an unmapped drive.
 */
#include "files/drives.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "files/dir_entries.h"
#include "files/dos_path.h"
#include "files/failure.h"
#include "files/host_io.h"

namespace vx {
namespace {

int LetterIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

}  // namespace

Drives::Drives() {
  std::vector<char> buf(4096);
  const char* cwd = Host().getcwd(buf.data(), buf.size());
  // Index 2 is C; "." stands in when the current directory cannot be read.
  dirs_[2] = cwd != nullptr ? std::string(cwd) : std::string(".");
}

void Drives::Map(char letter, std::string host_dir) {
  const int i = LetterIndex(letter);
  if (i < 0) return;
  while (host_dir.size() > 1 && host_dir.back() == '/') host_dir.pop_back();
  // Trailing slashes are cut only down to one character: "/data/" becomes "/data", while "/" stays
  // the root and is not taken for an unmapping.
  if (host_dir.empty()) {
    dirs_[i].reset();
  } else {
    dirs_[i] = std::move(host_dir);
  }
}

std::optional<std::string> Drives::HostDir(char letter) const {
  const int i = LetterIndex(letter);
  if (i < 0) return std::nullopt;
  return dirs_[i];
}

std::string Drives::Resolve(std::string_view dos_path) const {
  const std::string where(dos_path);
  const std::optional<DosPath> path = ParseDosPath(dos_path);
  if (!path) throw Failure(75, where);
  for (const std::string& c : path->components)
    if (!FitsDosName(c)) throw Failure(75, where);

  const std::optional<std::string> root = HostDir(path->drive);
  if (!root) throw Failure(71, where);
  struct stat info;
  // A mapped directory that is not there is a drive without its disk.
  if (Host().stat(root->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) throw Failure(71, where);

  std::string host = *root;
  const std::size_t n = path->components.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& name = path->components[i];
    const std::optional<DirEntry> entry = FindDirEntry(host, name, dos_path);
    if (i + 1 < n) {
      // In "C:\BOOK\X.IND", BOOK must exist and be a directory; X.IND may be missing, so that a
      // file can be created there.
      if (!entry || !S_ISDIR(entry->info.st_mode)) throw Failure(76, where);
    }
    // The host's own spelling goes into the path: typed "BOOK" continues in "Book" if that is the
    // entry found.
    host = JoinHostPath(host, entry ? entry->name : name);
  }
  return host;
}

}  // namespace vx
