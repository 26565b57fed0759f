// A printer that appends its printouts to a host file (--printer file:PATH).
#include <fcntl.h>

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"
#include "printer/printer_kinds.h"

namespace vx {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override { Cancel(); }

  unsigned char Status() override { return kStatusReadyByte; }

  void Write(std::string_view bytes) override {
    if (fd_ < 0) Open();
    pending_.append(bytes);
    if (pending_.size() >= kFlushSize) Flush();
  }

  void Finish() override {
    if (fd_ < 0) return;
    Flush();
    const int fd = fd_;
    fd_ = -1;
    if (Host().close(fd) != 0) throw Failure(25);
    delivery_ = {Delivery::To::kFile, path_, 0};
  }

  // What was sent before the failure has been printed: it stays in the file (after a full disk,
  // Flush has taken it out again).
  void Cancel() override {
    if (fd_ < 0) return;
    try {
      Flush();
    } catch (const Failure&) {
      // the file already refused; nothing more can go to it
    }
    Host().close(fd_);
    fd_ = -1;
    pending_.clear();
  }

  Delivery LastDelivery() const override { return delivery_; }

 private:
  void Open() {
    fd_ = RetryOnInterrupt([&] {
      return Host().open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    });
    if (fd_ < 0) throw Failure(25);
    struct stat st {};
    old_length_.reset();
    if (Host().fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) old_length_ = st.st_size;
  }

  void Flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
      const ssize_t n = RetryOnInterrupt(
          [&] { return Host().write(fd_, pending_.data() + done, pending_.size() - done); });
      if (n <= 0) {
        const int err = n == 0 ? EIO : errno;
        pending_.clear();
        if (ErrorNumberForErrno(err) == 61) {
          // A printout cut short where the disk filled up is of no use: the file gets back the
          // length it had before it, and the full disk is reported as such.
          if (old_length_) Host().ftruncate(fd_, *old_length_);
          throw Failure(61, path_);
        }
        throw Failure(25);
      }
      done += static_cast<std::size_t>(n);
    }
    pending_.clear();
  }

  std::string path_;
  int fd_ = -1;
  std::optional<off_t> old_length_;  // the file's length before the printout, a regular file's
  std::string pending_;
  Delivery delivery_;
};

}  // namespace

std::unique_ptr<Printer> MakeFilePrinter(std::string path) {
  return std::make_unique<FilePrinter>(std::move(path));
}

}  // namespace vx
