// Host paths for the batch commands: inputs opened for reading, the same-file test, and outputs
// written to a temporary file beside their target and renamed into place only when complete, so
// that a failed run leaves no partial file and never touches an existing one.
#pragma once

#include <cstdint>

#include <optional>
#include <string>

#include "files/byte_reader.h"
#include "files/byte_writer.h"

namespace vx {

class AtomicOutput {
 public:
  // Creates the temporary file in the target's directory; failures throw a Failure.
  explicit AtomicOutput(std::string target);
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~AtomicOutput();

  ByteWriter& Writer() { return *writer_; }
  // Flushes, closes and renames the temporary file onto the target.
  void Commit();

 private:
  std::string target_;
  std::string temp_;
  std::optional<ByteWriter> writer_;
  bool committed_ = false;
};

// Opens a host file for reading, with failures mapped to the program's error numbers.
ByteReader OpenHostFile(const std::string& path);

// The size of a host file in bytes, 0 when it cannot be read.
std::uint64_t FileSize(const std::string& path);

// Whether two host paths name the same existing file (same device and inode).
bool SameHostFile(const std::string& a, const std::string& b);

}  // namespace vx
