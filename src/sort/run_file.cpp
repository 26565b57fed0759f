/*
 * Keeps sorted runs in nameless work files, each open through two descriptors that share one
 * offset. One takes the buffered writes; the other passes to the finished run file for reading
 * back. A sorted arena goes through one writer a piece, and a reader then rewinds each file and
 * decodes entries in place in its own buffer.
 */
#include "sort/run_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"
#include "files/work_file.h"

namespace vx {

RunFile::RunFile(int fd, std::string directory, std::uint64_t entries)
    : fd_(fd), directory_(std::move(directory)), entries_(entries) {}

RunFile::RunFile(RunFile&& o) noexcept
    : fd_(o.fd_), directory_(std::move(o.directory_)), entries_(o.entries_) {
  // The source gives up the descriptor, or both destructors would close the same number.
  o.fd_ = -1;
}

RunFile& RunFile::operator=(RunFile&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) Host().close(fd_);
    fd_ = o.fd_;
    directory_ = std::move(o.directory_);
    entries_ = o.entries_;
    o.fd_ = -1;
  }
  return *this;
}

RunFile::~RunFile() {
  if (fd_ >= 0) Host().close(fd_);
}

RunFileWriter::RunFileWriter(const std::string& directory) : directory_(directory) {
  const int fd = OpenWorkFile(directory);
  read_fd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (read_fd_ < 0) {
    // Saved first, because closing may change errno.
    const int err = errno;
    Host().close(fd);
    throw Failure(ErrorNumberForErrno(err), directory);
  }
  writer_.emplace(fd, directory);
}

RunFileWriter::~RunFileWriter() {
  if (read_fd_ < 0) return;
  writer_->Discard();
  Host().close(read_fd_);
}

void RunFileWriter::Put(const EntryView& entry) {
  writer_->Write(entry.Bytes);
  ++entries_;
}

RunFile RunFileWriter::Finish() {
  RunFile file(read_fd_, directory_, entries_);
  // The run file owns the descriptor from here on, so the destructor must not close it again, even
  // when Close throws.
  read_fd_ = -1;
  writer_->Close();
  return file;
}

std::vector<RunFile> SortIntoRunFiles(RunArena& arena, unsigned parts,
                                      const std::string& directory) {
  // The work files are opened here, on the caller's thread, before any piece is sorted.
  std::vector<std::optional<RunFileWriter>> writers(std::max(1u, parts));
  for (auto& w : writers) w.emplace(directory);
  // Each piece fills only its own slot, so the files come out by piece number whichever piece ends
  // first.
  std::vector<std::optional<RunFile>> files(writers.size());
  arena.Sort(parts, [&](std::size_t p) {
    ArenaSource part(arena, p);
    while (part.Next()) writers[p]->Put(part.Current());
    files[p] = writers[p]->Finish();
  });
  std::vector<RunFile> out;
  for (auto& f : files)
    if (f) out.push_back(std::move(*f));
  return out;
}

// The descriptor is borrowed: the run file must outlive this source.
RunFileSource::RunFileSource(const RunFile& file, std::size_t buffer_size)
    : fd_(file.Descriptor()), directory_(file.Directory()), buffer_(buffer_size) {
  // The descriptor shares its offset with the one that wrote the file: back to the start.
  if (lseek(fd_, 0, SEEK_SET) != 0) throw Failure(ErrorNumberForErrno(errno), directory_);
}

bool RunFileSource::Have(std::size_t n) {
  if (end_ - pos_ >= n) return true;
  if (at_end_) return false;
  // With pos_ 90, end_ 100 and n 12, the 10 unread bytes move to the front, and reading goes on
  // until end_ is at least 12.
  std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
  if (buffer_.size() < n) buffer_.resize(n);
  while (end_ < n) {
    const ssize_t got = RetryOnInterrupt(
        [&] { return Host().read(fd_, buffer_.data() + end_, buffer_.size() - end_); });
    if (got < 0) throw Failure(errno == EIO ? 72 : ErrorNumberForErrno(errno), directory_);
    if (got == 0) {
      at_end_ = true;
      return false;
    }
    end_ += static_cast<std::size_t>(got);
  }
  return true;
}

bool RunFileSource::Next() {
  if (!Have(kEntryHeadSize)) {
    // A run file ends after a whole entry; anything else was not written by this program.
    if (end_ != pos_) throw Failure(72, directory_);
    return false;
  }
  const std::size_t size = EntrySize(buffer_.data() + pos_);
  // This may move or regrow the buffer, so the entry's address is taken afresh below. The views in
  // current_ hold only until the next call.
  if (!Have(size)) throw Failure(72, directory_);
  current_ = DecodeEntry(buffer_.data() + pos_);
  pos_ += size;
  return true;
}

}  // namespace vx
