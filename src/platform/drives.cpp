// Placeholder until the drives and files layer lands.
#include "platform/drives.h"

#include "platform/failure.h"

namespace vx {

Drives::Drives() {}
void Drives::Map(char, std::string) {}
std::optional<std::string> Drives::HostDir(char) const {
  return std::nullopt;
}
std::string Drives::Resolve(std::string_view) const {
  // The error table words 71 as "Disk not ready".
  throw Failure(71);
}
ByteReader OpenForReading(const Drives&, std::string_view p) {
  // The path travels with the number, so a report can name the file.
  throw Failure(71, std::string(p));
}
ByteWriter CreateForWriting(const Drives&, std::string_view p) {
  throw Failure(71, std::string(p));
}
void DeleteDosFile(const Drives&, std::string_view p) {
  throw Failure(71, std::string(p));
}
// Answers no instead of throwing, so a caller needs no handler.
bool ProbeFile(const Drives&, std::string_view) {
  return false;
}
int FindFirstFile(const Drives&, std::string_view) {
  // The error number is returned here, not thrown, and 0 would mean a match.
  return 21;
}
bool SameFile(const Drives&, std::string_view a, std::string_view b) {
  return a == b;
}

}  // namespace vx
