// The records of one subject held back while it is not yet known whether they still fit into the
// part being written: in memory up to a limit, beyond it in an unnamed temporary file, so that
// memory stays the same however many records the subject has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "files/byte_writer.h"
#include "indexfile/index_record.h"

namespace vx {

class RecordSpool : private ByteSink {
 public:
  static constexpr std::size_t kMemoryLimit = std::size_t{1} << 20;

  explicit RecordSpool(std::size_t memory_limit = kMemoryLimit) : limit_(memory_limit) {}
  RecordSpool(const RecordSpool&) = delete;
  RecordSpool& operator=(const RecordSpool&) = delete;
  ~RecordSpool() override;

  // Holds the record as its line (WriteIndexRecord). A temporary file that cannot be written
  // throws Failure.
  void Add(const IndexRecord& record);
  std::uint64_t Count() const { return count_; }
  // Whether the records went beyond the memory limit into the temporary file.
  bool Spilled() const { return file_ != nullptr; }
  // Writes the lines held, in the order they came, to `out`, and empties the spool.
  void MoveTo(ByteSink& out);
  // Empties the spool without writing anything.
  void Clear();

 private:
  void Write(std::string_view bytes) override;

  std::size_t limit_;
  std::string memory_;
  std::FILE* file_ = nullptr;
  std::uint64_t count_ = 0;
};

}  // namespace vx
