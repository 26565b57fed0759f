// A printer reached as a character device such as /dev/lp0 or /dev/usb/lp0.
#include <fcntl.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "files/failure.h"
#include "files/host_io.h"
#include "files/retry_on_interrupt.h"
#include "printer/printer_kinds.h"

namespace vx {
namespace {

// A device that takes no byte for this long counts as timed out.
constexpr auto kNoProgressLimit = std::chrono::seconds(30);
constexpr int kPollMillis = 100;

class DevicePrinter : public Printer {
 public:
  explicit DevicePrinter(std::string path) : path_(std::move(path)) {}
  ~DevicePrinter() override { Cancel(); }

  unsigned char Status() override {
    if (fd_ < 0 && !Open()) return kStatusTimeOut;
    int lp = 0;
    // A driver that does not answer (not a parallel or USB printer port) counts as ready.
    if (RetryOnInterrupt([&] { return PrinterCalls().lp_status(fd_, &lp); }) != 0)
      return kStatusReadyByte;
    return StatusFromLpPort(lp);
  }

  void Write(std::string_view bytes) override {
    if (fd_ < 0 && !Open()) throw Failure(25);
    sent_ = true;
    auto last_progress = std::chrono::steady_clock::now();
    while (!bytes.empty()) {
      const ssize_t n =
          RetryOnInterrupt([&] { return Host().write(fd_, bytes.data(), bytes.size()); });
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        last_progress = std::chrono::steady_clock::now();
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // Busy printing what it already has: wait for room, but not for ever.
        if (std::chrono::steady_clock::now() - last_progress > kNoProgressLimit) throw Failure(25);
        pollfd pfd{fd_, POLLOUT, 0};
        ::poll(&pfd, 1, kPollMillis);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      throw Failure(n < 0 && errno == ENOSPC ? 27 : 25);
    }
  }

  void Finish() override {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    const bool sent = sent_;
    sent_ = false;
    if (Host().close(fd) != 0) throw Failure(25);
    if (sent) delivery_ = {Delivery::To::kDevice, path_, 0};
  }

  void Cancel() override {
    sent_ = false;
    if (fd_ < 0) return;
    Host().close(fd_);
    fd_ = -1;
  }

  Delivery LastDelivery() const override { return delivery_; }

 private:
  // Opens without creating or emptying anything; a non-blocking descriptor, so that a printer
  // that is off line answers with an error instead of holding the program.
  bool Open() {
    fd_ = RetryOnInterrupt([&] {
      return Host().open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
    });
    return fd_ >= 0;
  }

  std::string path_;
  int fd_ = -1;
  bool sent_ = false;  // a byte of this printout went to the device
  Delivery delivery_;
};

}  // namespace

std::unique_ptr<Printer> MakeDevicePrinter(std::string path) {
  return std::make_unique<DevicePrinter>(std::move(path));
}

}  // namespace vx
