// Drive letters mapped to host directories, and DOS paths resolved on the host file system.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vx {

class Drives {
 public:
  // C: is the directory the program was started in.
  Drives();
  // Maps a letter (either case) to a host directory.
  void Map(char letter, std::string host_dir);
  // The host directory of a letter, or nullopt when it is not mapped.
  std::optional<std::string> HostDir(char letter) const;
  // The host path of a DOS path such as "C:\BOOK\MYBOOK.IND". Each component is found by its
  // exact name, else as the one entry whose name matches ignoring case among names that fit 8.3;
  // a last component that does not exist keeps its name as typed. Throws Failure: 71 unmapped
  // drive, 76 missing directory or a component that is not a directory, 75 a malformed path.
  std::string Resolve(std::string_view dos_path) const;

 private:
  std::array<std::optional<std::string>, 26> dirs_;
};

// Opens a file for reading (53 when it does not exist, other failures mapped).
ByteReader OpenForReading(const Drives& drives, std::string_view dos_path);
// Creates a file, or empties an existing one, for writing.
ByteWriter CreateForWriting(const Drives& drives, std::string_view dos_path);
// Deletes a file; failures throw.
void DeleteDosFile(const Drives& drives, std::string_view dos_path);
// Whether the file exists and opens for reading; any failure counts as no.
bool ProbeFile(const Drives& drives, std::string_view dos_path);
// 0 when an entry matches the pattern (wildcards * and ?), else an error number: 21 drive not
// ready (unmapped), 2 no file, 3 path not found (also for an empty pattern), 18 no more files.
int FindFirstFile(const Drives& drives, std::string_view pattern);
// Whether two DOS paths name the same file: equal names, or the same host file (device and inode).
bool SameFile(const Drives& drives, std::string_view a, std::string_view b);

}  // namespace vx
