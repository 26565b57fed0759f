// The choice of printer from --printer, the default printer, and the port status byte.
#include "printer/printer.h"

#include <linux/lp.h>
#include <sys/ioctl.h>

#include "files/failure.h"
#include "files/host_io.h"
#include "printer/printer_kinds.h"

namespace vx {
namespace {

// An exact match only: "cups:NAME" is recognised by the prefix below.
constexpr std::string_view kCups = "cups";
constexpr std::string_view kCupsPrefix = "cups:";
constexpr std::string_view kFilePrefix = "file:";
constexpr const char* kDefaultDevice = "/dev/lp0";
constexpr const char* kCupsLibrary = "libcups.so.2";

// Failure comes back as -1 with errno set, which RetryOnInterrupt and the fallback in
// DevicePrinter::Status work from.
int RealLpStatus(int fd, int* status) {
  return ::ioctl(fd, LPGETSTATUS, status);
}

// substr shortens the count to what is there, so a text shorter than the prefix compares unequal
// instead of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// No --printer: the CUPS default destination, else /dev/lp0, else nothing. Chosen when first
// asked, so that a queue set up while the program runs is found.
class DefaultPrinter : public Printer {
 public:
  explicit DefaultPrinter(std::string title) : title_(std::move(title)) {}

  unsigned char Status() override {
    Printer* p = Chosen();
    // Zero has neither the selected nor the not-busy bit, so a missing printer reads as not ready.
    return p != nullptr ? p->Status() : 0;
  }
  void Write(std::string_view bytes) override {
    Printer* p = Chosen();
    if (p == nullptr) throw Failure(25);
    p->Write(bytes);
  }
  void Finish() override {
    // Tests chosen_ instead of calling Chosen(), so ending a printout that never began does not
    // start the search.
    if (chosen_) chosen_->Finish();
  }
  void Cancel() override {
    if (chosen_) chosen_->Cancel();
  }
  Delivery LastDelivery() const override { return chosen_ ? chosen_->LastDelivery() : Delivery{}; }
  std::string Trouble() const override { return chosen_ ? chosen_->Trouble() : trouble_; }

 private:
  // Searches once and remembers a failed search too, because looked_up_ is set first. Null means
  // that neither destination was found; trouble_ then says why.
  Printer* Chosen() {
    if (!looked_up_) {
      looked_up_ = true;
      struct stat sb {};
      std::string no_cups;
      if (CupsHasDefault(no_cups)) {
        chosen_ = MakeCupsPrinter("", title_);
      } else if (Host().stat(kDefaultDevice, &sb) == 0) {
        // Only existence was checked; whether the device opens shows at the first Status or Write.
        chosen_ = MakeDevicePrinter(kDefaultDevice);
      } else {
        trouble_ = std::string("there is no ") + kDefaultDevice + ", and " + no_cups;
      }
    }
    return chosen_.get();
  }

  std::string title_;
  bool looked_up_ = false;
  std::unique_ptr<Printer> chosen_;
  std::string trouble_;
};

// The host file a printer named by --printer writes into: the path of file:PATH or a device path.
std::string_view TargetPath(std::string_view where) {
  // The result is a view into `where` and lives no longer than that text. CUPS names give an empty
  // view.
  if (StartsWith(where, kFilePrefix)) return where.substr(kFilePrefix.size());
  if (!where.empty() && where[0] == '/') return where;
  return {};
}

}  // namespace

// An empty text is refused here, although OpenPrinter takes it as the default printer.
std::string PrinterSpecError(std::string_view where) {
  if (where == kCups) return {};
  if (StartsWith(where, kCupsPrefix)) {
    return where.size() > kCupsPrefix.size() ? "" : "a queue name must follow cups:";
  }
  if (StartsWith(where, kFilePrefix)) {
    return where.size() > kFilePrefix.size() ? "" : "a path must follow file:";
  }
  if (!where.empty() && where[0] == '/') return {};
  return "expected cups, cups:NAME, file:PATH or a device path such as /dev/lp0";
}

// Nothing is validated: any text that matches no earlier form is taken as a device path, so
// PrinterSpecError has to be asked beforehand.
std::unique_ptr<Printer> OpenPrinter(std::string_view where, std::string_view title) {
  if (where.empty()) return std::make_unique<DefaultPrinter>(std::string(title));
  if (where == kCups) return MakeCupsPrinter("", std::string(title));
  if (StartsWith(where, kCupsPrefix)) {
    return MakeCupsPrinter(std::string(where.substr(kCupsPrefix.size())), std::string(title));
  }
  if (StartsWith(where, kFilePrefix)) {
    return MakeFilePrinter(std::string(where.substr(kFilePrefix.size())));
  }
  return MakeDevicePrinter(std::string(where));
}

bool PrinterWritesTo(std::string_view where, const FileId& printed) {
  const std::string target(TargetPath(where));
  if (target.empty()) return false;
  struct stat t {};
  if (Host().stat(target.c_str(), &t) != 0) return false;
  return FileId{t.st_dev, t.st_ino} == printed;
}

// The mask drops the low three bits, so kStatusTimeOut never comes from here. A ready port reading
// 0xD8 gives 0xD8 ^ 0x48 = 0x90, which is kStatusReadyByte.
unsigned char StatusFromLpPort(int lp_status) {
  // The service reports the port's status lines with the two active-low ones turned round.
  return static_cast<unsigned char>((lp_status & 0xF8) ^ (LP_PERRORP | LP_PACK));
}

// One table for the whole program, built at the first call and returned by reference so that it
// can be replaced in place.
PrinterHost& PrinterCalls() {
  static PrinterHost calls{RealLpStatus, kCupsLibrary};
  return calls;
}

void ResetPrinterCalls() {
  PrinterCalls() = PrinterHost{RealLpStatus, kCupsLibrary};
}

}  // namespace vx
