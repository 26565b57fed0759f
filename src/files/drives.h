// Drive letters mapped to host directories, and DOS paths resolved on the host file system.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/failure.h"

namespace vx {

class Drives {
 public:
  // C: is the directory the program was started in.
  Drives();
  // Maps a letter (either case) to a host directory; an empty directory unmaps the letter.
  // Anything but a letter is ignored.
  void Map(char letter, std::string host_dir);
  // The host directory of a letter, or nullopt when it is not mapped.
  std::optional<std::string> HostDir(char letter) const;
  // The host path of a DOS path such as "C:\BOOK\MYBOOK.IND". Each component is found by its
  // exact name, else as the one entry whose name matches ignoring case among names that fit 8.3;
  // a last component that does not exist keeps its name as typed. Throws Failure: 71 unmapped
  // drive (or one whose directory is missing), 76 missing directory or a component that is not a
  // directory, 75 a malformed path, a component that does not fit 8.3 ("." and ".." included),
  // or two entries that match ignoring case when none matches exactly.
  std::string Resolve(std::string_view dos_path) const;

 private:
  std::array<std::optional<std::string>, 26> dirs_;
};

// Opens a file for reading (53 when it does not exist, 75 for anything but a regular file: a
// directory, a pipe, a device; other failures mapped). Never changes the file.
ByteReader OpenForReading(const Drives& drives, std::string_view dos_path);
// Creates a file, or empties an existing one, for writing; a new file gets its name as typed.
// Anything but a regular file (a directory, a pipe, a device) is refused with 75 and left as it
// is. The only operation that ever truncates a file: callers check SameFile against their inputs.
// Failures while writing name the file (Failure::written).
ByteWriter CreateForWriting(const Drives& drives, std::string_view dos_path);
// Deletes a file; failures throw.
void DeleteDosFile(const Drives& drives, std::string_view dos_path);
// Deletes the half-written output of a failed write, but only while `dos_path` still names the
// regular file `written` that was being written; a link, a device or another file of that name is
// left alone. Never throws.
void DeleteWrittenFile(const Drives& drives, std::string_view dos_path, const FileId& written);
// Whether a regular file of that name exists and opens for reading; any failure counts as no.
bool ProbeFile(const Drives& drives, std::string_view dos_path);
// 0 when a file (not a directory) matches the pattern (wildcards * and ? in the last component),
// else an error number: 21 drive not ready (unmapped, or a media error), 2 no such file, 3 path
// not found (also for an empty or malformed pattern), 18 no file matches the wildcards.
int FindFirstFile(const Drives& drives, std::string_view pattern);
// Whether two DOS paths name the same file: equal names ignoring case, or the same host file
// (device and inode), for example through two letters mapped to one directory.
bool SameFile(const Drives& drives, std::string_view a, std::string_view b);

}  // namespace vx
