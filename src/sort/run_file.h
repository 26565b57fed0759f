// Runs kept in work files: written once, entry after entry, then read back once from the start.
// The files have no name (files/work_file.h): closing one frees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/byte_writer.h"
#include "sort/entry_stream.h"
#include "sort/run_arena.h"

namespace vx {

// A run written to a work file. Moved, never copied; the file goes with the last owner.
class RunFile {
 public:
  RunFile(int fd, std::string directory, std::uint64_t entries);
  RunFile(RunFile&& other) noexcept;
  RunFile& operator=(RunFile&& other) noexcept;
  RunFile(const RunFile&) = delete;
  RunFile& operator=(const RunFile&) = delete;
  ~RunFile();

  int Descriptor() const { return fd_; }
  // The directory it lies in, which failures name.
  const std::string& Directory() const { return directory_; }
  std::uint64_t Entries() const { return entries_; }

 private:
  int fd_ = -1;
  std::string directory_;
  std::uint64_t entries_ = 0;
};

// Writes a new run file in `directory`; failures (a full disk: 61) name the directory.
class RunFileWriter : public EntrySink {
 public:
  explicit RunFileWriter(const std::string& directory);
  // A writer not finished abandons its file.
  ~RunFileWriter() override;
  void Put(const EntryView& entry) override;
  // Writes out what is buffered and hands the file over for reading.
  RunFile Finish();

 private:
  std::string directory_;
  int read_fd_;  // a second descriptor of the file, kept for reading it back
  std::optional<ByteWriter> writer_;
  std::uint64_t entries_ = 0;
};

// Sorts the arena in `parts` pieces (RunArena::Sort) and writes each piece, on the thread that
// sorted it, as a run file of its own in `directory`; the files come in input order.
std::vector<RunFile> SortIntoRunFiles(RunArena& arena, unsigned parts,
                                      const std::string& directory);

// Reads a run file from its start through a buffer of `buffer_size` bytes (more for an entry
// larger than that). Read failures name the file's directory.
class RunFileSource : public EntrySource {
 public:
  RunFileSource(const RunFile& file, std::size_t buffer_size);
  bool Next() override;

 private:
  // Makes `n` bytes from pos_ on stand in the buffer; false when the file ends first.
  bool Have(std::size_t n);

  int fd_;
  std::string directory_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
};

// Reads one piece of a sorted arena in order.
class ArenaSource : public EntrySource {
 public:
  ArenaSource(const RunArena& arena, std::size_t part) : arena_(arena), part_(part) {}
  bool Next() override {
    if (next_ == arena_.PartCount(part_)) return false;
    arena_.Prefetch(part_, next_ + kAhead);
    current_ = arena_.PartAt(part_, next_++);
    return true;
  }

 private:
  static constexpr std::size_t kAhead = 8;
  const RunArena& arena_;
  std::size_t part_;
  std::size_t next_ = 0;
};

}  // namespace vx
