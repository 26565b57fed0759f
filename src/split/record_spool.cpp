/*
 * Keeps records as the bytes WriteIndexRecord produces: Add passes the spool itself as the sink,
 * so the bytes arrive in Write. They gather in memory until a chunk would pass the limit; that
 * chunk and all later ones go to the file. MoveTo therefore sends memory first, then the file.
 */
#include "split/record_spool.h"

#include <cerrno>

#include "files/failure.h"

namespace vx {
namespace {

constexpr const char* kSpoolName = "(temporary file)";

[[noreturn]] void Fail() {
  // Callers set errno to 0 first, so an old value is not reported; a failure that sets none counts
  // as EIO.
  throw Failure(ErrorNumberForErrno(errno == 0 ? EIO : errno), kSpoolName);
}

}  // namespace

RecordSpool::~RecordSpool() {
  if (file_ != nullptr) std::fclose(file_);
}

void RecordSpool::Add(const IndexRecord& record) {
  WriteIndexRecord(*this, record);
  ++count_;
}

void RecordSpool::Write(std::string_view bytes) {
  // Once the file exists, even a chunk that would fit in memory goes there, or the order would be
  // lost.
  if (file_ == nullptr && memory_.size() + bytes.size() <= limit_) {
    memory_.append(bytes);
    return;
  }
  if (file_ == nullptr) {
    errno = 0;
    file_ = std::tmpfile();  // unnamed: gone with the process, however it ends
    if (file_ == nullptr) Fail();
  }
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail();
}

void RecordSpool::MoveTo(ByteSink& out) {
  out.Write(memory_);
  if (file_ != nullptr) {
    errno = 0;
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) Fail();
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) out.Write({buffer, n});
    if (std::ferror(file_)) Fail();
  }
  Clear();
}

void RecordSpool::Clear() {
  memory_.clear();
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  count_ = 0;
}

}  // namespace vx
