// The first-match directory search, answering with DOS error numbers instead of throwing.
#include <sys/stat.h>

#include "files/dir_entries.h"
#include "files/dos_path.h"
#include "files/drives.h"
#include "files/failure.h"
#include "files/host_io.h"

namespace vx {
namespace {

constexpr int kFound = 0;
constexpr int kNoFile = 2;
constexpr int kNoPath = 3;
constexpr int kNoMoreFiles = 18;
constexpr int kNotReady = 21;

// A failure of the host seen as the search's answer: the drive's own troubles are "not ready",
// everything else about the path is "path not found".
int SearchAnswer(const Failure& f) {
  if (f.code == 71 || f.code == 72) return kNotReady;
  if (f.code == 53) return kNoFile;
  return kNoPath;
}

}  // namespace

int FindFirstFile(const Drives& drives, std::string_view pattern) {
  if (pattern.empty()) return kNoPath;
  const std::optional<DosPath> path = ParseDosPath(pattern);
  if (!path || path->components.empty() || pattern.back() == '\\') return kNoPath;
  const std::string last = path->components.back();
  if (!FitsDosName(last, true)) return kNoPath;

  // The directory part, resolved like any path (its syntax, the drive, every component).
  std::string dir_path{path->drive, ':', '\\'};
  for (std::size_t i = 0; i + 1 < path->components.size(); ++i)
    dir_path += path->components[i] + "\\";
  try {
    const std::string dir = drives.Resolve(dir_path);
    struct stat info;
    if (Host().stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return kNoPath;
    if (last.find_first_of("*?") == std::string::npos) {
      const std::optional<DirEntry> entry = FindDirEntry(dir, last, pattern);
      return entry && !S_ISDIR(entry->info.st_mode) ? kFound : kNoFile;
    }
    bool found = false;
    ForEachDirEntry(dir, pattern, [&](const char* name) {
      if (FitsDosName(name) && MatchesDosPattern(last, name) &&
          Host().stat(JoinHostPath(dir, name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        found = true;
      return !found;
    });
    return found ? kFound : kNoMoreFiles;
  } catch (const Failure& f) {
    return SearchAnswer(f);
  }
}

}  // namespace vx
