// Host directories seen the DOS way: looking a name up by its exact spelling or ignoring case,
// and listing the entries.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// The host path of `name` inside host directory `dir`.
std::string JoinHostPath(const std::string& dir, std::string_view name);

struct DirEntry {
  std::string name;  // the entry's own spelling on the host
  struct stat info;  // what stat reports for it
};

// Finds `name` (which fits 8.3) in host directory `dir`: the entry of that exact name, else the
// one entry whose name fits 8.3 and equals it ignoring case. nullopt when none does. Two or more
// entries equal ignoring case, none exact: Failure 75, since neither can be chosen. Host failures
// throw their mapped numbers; `dos_path` names the file in every failure.
std::optional<DirEntry> FindDirEntry(const std::string& dir, std::string_view name,
                                     std::string_view dos_path);

// Calls `visit` with the name of every entry of host directory `dir` except "." and "..".
// Stops early when `visit` returns false. Host failures throw their mapped numbers.
void ForEachDirEntry(const std::string& dir, std::string_view dos_path,
                     const std::function<bool(const char* name)>& visit);

}  // namespace vx
