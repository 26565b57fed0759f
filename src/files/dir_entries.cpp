/*
 * Looks names up in host directories on behalf of DOS paths. FindDirEntry tries the exact spelling
 * with one stat call and lists the directory through ForEachDirEntry only when that name is
 * absent. Host errors leave as Failures that carry the DOS path, not the host path.
 */
#include "files/dir_entries.h"

#include <cerrno>
#include <cstring>

#include "files/dos_path.h"
#include "files/failure.h"
#include "files/host_io.h"

namespace vx {

std::string JoinHostPath(const std::string& dir, std::string_view name) {
  std::string out = dir;
  if (out.empty() || out.back() != '/') out.push_back('/');
  out += name;
  return out;
}

void ForEachDirEntry(const std::string& dir, std::string_view dos_path,
                     const std::function<bool(const char* name)>& visit) {
  DIR* d = Host().opendir(dir.c_str());
  if (d == nullptr) throw Failure(ErrorNumberForErrno(errno), std::string(dos_path));
  int err = 0;
  for (;;) {
    // The end of the listing leaves errno alone, so without this reset an older error would pass
    // for a failed read.
    errno = 0;
    const struct dirent* e = Host().readdir(d);
    if (e == nullptr) {
      // Saved before closedir, which may change errno.
      err = errno;
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    if (!visit(e->d_name)) break;
  }
  Host().closedir(d);
  if (err != 0) throw Failure(ErrorNumberForErrno(err), std::string(dos_path));
}

std::optional<DirEntry> FindDirEntry(const std::string& dir, std::string_view name,
                                     std::string_view dos_path) {
  DirEntry found;
  if (Host().stat(JoinHostPath(dir, name).c_str(), &found.info) == 0) {
    found.name = name;
    return found;
  }
  // Only a missing exact name leads on to the listing; a refusal such as EACCES is reported at
  // once.
  if (errno != ENOENT) throw Failure(ErrorNumberForErrno(errno), std::string(dos_path));

  const std::string wanted = DosUpper(name);
  int matches = 0;
  ForEachDirEntry(dir, dos_path, [&](const char* entry) {
    if (FitsDosName(entry) && DosUpper(entry) == wanted) {
      ++matches;
      found.name = entry;
    }
    // A second match already settles the answer as ambiguous, so the listing stops there.
    return matches < 2;
  });
  if (matches == 0) return std::nullopt;
  if (matches > 1) throw Failure(75, std::string(dos_path));
  if (Host().stat(JoinHostPath(dir, found.name).c_str(), &found.info) != 0) {
    // A dangling link, or an entry gone since the listing: it does not exist.
    if (errno == ENOENT) return std::nullopt;
    throw Failure(ErrorNumberForErrno(errno), std::string(dos_path));
  }
  return found;
}

}  // namespace vx
