// Buffered writing of raw bytes to a host file, or to memory for tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/failure.h"
#include "files/sync_behind.h"
#include "files/write_behind.h"

namespace vx {

// Where laid-out text goes: a file, a string, a printer.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Whether the sink can write bytes again where it has written them already (a zip archive
  // completes each member's header once its data is written): a file from its start, a string;
  // not a pipe or a device.
  virtual bool CanOverwrite() const { return false; }
  // Writes `bytes` over those written from the `offset`th byte on, all of which were written
  // before. Only where CanOverwrite.
  virtual void Overwrite(unsigned long long offset, std::string_view bytes);
};

// Collects everything written, for tests and for small texts.
class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  bool CanOverwrite() const override { return true; }
  void Overwrite(unsigned long long offset, std::string_view bytes) override {
    text.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
  }
  std::string text;
};

class ByteWriter : public ByteSink {
 public:
  // Takes ownership of an open file descriptor; `path` names it in failures.
  explicit ByteWriter(int fd, std::string path);
  ByteWriter(ByteWriter&& other) noexcept;
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;
  ~ByteWriter() override;

  void Write(std::string_view bytes) override;
  // A regular file written from its start, not appended to.
  bool CanOverwrite() const override { return overwritable_; }
  // Flushes, then writes the bytes in place; a failure throws as a write does.
  void Overwrite(unsigned long long offset, std::string_view bytes) override;
  void Put(char c) {
    if (used_ == capacity_) HandOver();
    buf_[used_++] = c;
  }
  // Writes the bytes and CR LF.
  void WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
  }
  // Writes out the buffer (and waits for the bytes written behind); a failure throws a Failure
  // with the mapped error number.
  void Flush();
  // From the time `from` bytes have been written, each full buffer is written by a thread of its
  // own (WriteBehind) while the next is filled; a failure of that write is thrown by the next
  // call that hands over a buffer, flushes or closes. Below `from`, and where no thread can be
  // started, each buffer is written in step.
  void WriteBehindFrom(unsigned long long from);
  // For a file that will be synced when it is complete: from now on its bytes are synced behind
  // the writing, a step at a time (SyncBehind).
  void SyncBehindEvery(unsigned long long step);
  // Waits for the syncs behind the writing to end; gives the errno of one that failed, or 0.
  int FinishSyncBehind();
  // Flushes and closes; failures throw. Closing twice does nothing.
  void Close();
  // Closes without writing what is still buffered (the output is being abandoned).
  void Discard();
  const std::string& Path() const { return path_; }
  unsigned long long BytesWritten() const { return written_ + behind_size_ + used_; }
  // The bytes that have left the buffer for the file.
  unsigned long long BytesFlushed() const { return written_; }
  // The descriptor written to, -1 once closed.
  int Descriptor() const { return fd_; }
  // The regular file written to (nullopt for anything else).
  const std::optional<FileId>& File() const { return file_; }

 private:
  [[noreturn]] void Fail(int err) const;
  // Writes `n` bytes from `bytes` to the file (those of the buffer, or a run too long for it).
  void WriteOut(const char* bytes, std::size_t n);
  // The buffer is full: written behind when that has begun, else at once.
  void HandOver();
  // Waits for the bytes written behind, if any, and throws their failure.
  void Settle();
  // Ends the thread that writes behind, its bytes written or not.
  void StopWritingBehind();

  // The buffer; once bytes are written behind, each of the two is bigger: handing over a
  // buffer and waiting for the one before it cost the writing thread a wait every 64 KB.
  static constexpr std::size_t kBufferSize = 1 << 16;
  static constexpr std::size_t kBehindBufferSize = 1 << 20;
  std::size_t capacity_ = kBufferSize;
  int fd_;
  std::string path_;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;            // bytes in the buffer
  unsigned long long written_ = 0;  // bytes known to be in the file
  std::unique_ptr<SyncBehind> sync_;
  // Writing behind: from which byte, the thread, the buffer it writes and how much of it.
  unsigned long long behind_from_ = ~0ull;
  std::unique_ptr<WriteBehind> behind_;
  std::unique_ptr<char[]> behind_buf_;
  std::size_t behind_size_ = 0;  // bytes under way, 0 when none
  // The regular file written to; failures name it (see Failure::written).
  std::optional<FileId> file_;
  bool overwritable_ = false;
};

}  // namespace vx
