// A printer that is a CUPS queue: one printout is one job, streamed as plain text while the
// program sends it; a failure cancels the job. libcups is loaded when the printer is first used.
#include <string>

#include "files/failure.h"
#include "printer/cups_library.h"
#include "printer/printer_kinds.h"

namespace vx {
namespace {

constexpr int kConnectMillis = 10000;

bool Failed(ipp_status_t status) {
  return status > IPP_STATUS_OK_CONFLICTING;
}

// How many bytes at the end of `text` wait for more: the line end after a final form feed.
// The queue's text filter would begin one more, blank, sheet for it at the end of the job.
std::size_t HeldTail(const std::string& text) {
  const std::size_t n = text.size();
  if (n >= 3 && text.compare(n - 3, 3, "\x0c\r\n") == 0) return 2;
  if (n >= 2 && text.compare(n - 2, 2, "\x0c\r") == 0) return 1;
  return 0;
}

// Why libcups is not there to print with.
std::string LibraryTrouble() {
  return "libcups is missing (" + CupsLoadError() + "); install the package libcups2";
}

// Why the destination `queue` (empty: the default) was not found, after libcups said so.
std::string LookUpTrouble(const CupsLibrary& cups, const std::string& queue) {
  if (cups.LastError() == IPP_STATUS_ERROR_NOT_FOUND) {
    return queue.empty() ? "CUPS has no default destination" : "CUPS has no queue " + queue;
  }
  const char* why = cups.LastErrorString();
  return "CUPS: " + std::string(why != nullptr ? why : "the destination cannot be found");
}

class CupsPrinter : public Printer {
 public:
  CupsPrinter(std::string queue, std::string title)
      : queue_(std::move(queue)), title_(std::move(title)) {}
  ~CupsPrinter() override {
    Cancel();
    FreeDest();
  }

  // Ready: the destination exists, is not stopped and accepts jobs. Once the job is open its
  // failures come from the writes.
  unsigned char Status() override {
    if (document_open_) return kStatusReadyByte;
    if (!LookUp()) return kStatusTimeOut;
    if (OptionIs("printer-state", "5")) return kStatusIoError;
    if (OptionIs("printer-is-accepting-jobs", "false")) return kStatusIoError;
    return kStatusReadyByte;
  }

  void Write(std::string_view bytes) override {
    if (!document_open_) StartJob();
    pending_ += TextForSpooler(bytes);
    const std::size_t send = pending_.size() - HeldTail(pending_);
    if (send == 0) return;
    if (cups_.WriteRequestData(http_, pending_.data(), send) != HTTP_STATUS_CONTINUE) Fail();
    pending_.erase(0, send);
  }

  void Finish() override {
    if (!document_open_) {
      Release();
      return;
    }
    pending_.clear();  // only the held line end after the last form feed
    const ipp_status_t status = cups_.FinishDestDocument(http_, dest_, info_);
    document_open_ = false;
    if (Failed(status)) Fail();
    delivery_ = {Delivery::To::kCupsQueue, dest_->name, job_id_};
    job_id_ = 0;  // the queue has the job now
    Release();
  }

  void Cancel() override {
    if (job_id_ > 0) {
      // Closing the job's own connection abandons a document half sent; the cancel goes over
      // the default connection.
      if (http_ != nullptr) {
        cups_.Close(http_);
        http_ = nullptr;
      }
      cups_.CancelDestJob(CUPS_HTTP_DEFAULT, dest_, job_id_);
      job_id_ = 0;
    }
    document_open_ = false;
    pending_.clear();
    Release();
  }

  Delivery LastDelivery() const override { return delivery_; }
  std::string Trouble() const override { return trouble_; }

 private:
  // Loads libcups when first needed and looks the destination up afresh; false when either
  // fails, with the trouble said.
  bool LookUp() {
    if (!loaded_) {
      const CupsLibrary* cups = LoadCups();
      if (cups == nullptr) {
        trouble_ = LibraryTrouble();
        return false;
      }
      cups_ = *cups;
      loaded_ = true;
    }
    FreeDest();
    dest_ =
        cups_.GetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
    trouble_ = dest_ == nullptr ? LookUpTrouble(cups_, queue_) : "";
    return dest_ != nullptr;
  }

  bool OptionIs(const char* name, std::string_view value) const {
    const char* v = cups_.GetOption(name, dest_->num_options, dest_->options);
    return v != nullptr && value == v;
  }

  void StartJob() {
    if (dest_ == nullptr && !LookUp()) throw Failure(25);
    char resource[1024];
    http_ = cups_.ConnectDest(dest_, CUPS_DEST_FLAGS_NONE, kConnectMillis, nullptr, resource,
                              sizeof resource, nullptr, nullptr);
    if (http_ == nullptr) Fail();
    info_ = cups_.CopyDestInfo(http_, dest_);
    if (info_ == nullptr) Fail();
    if (Failed(cups_.CreateDestJob(http_, dest_, info_, &job_id_, title_.c_str(), 0, nullptr)) ||
        job_id_ <= 0) {
      Fail();
    }
    if (cups_.StartDestDocument(http_, dest_, info_, job_id_, title_.c_str(), CUPS_FORMAT_TEXT, 0,
                                nullptr, 1) != HTTP_STATUS_CONTINUE) {
      Fail();
    }
    document_open_ = true;
  }

  [[noreturn]] void Fail() {
    Cancel();
    throw Failure(25);
  }

  void Release() {
    if (info_ != nullptr) {
      cups_.FreeDestInfo(info_);
      info_ = nullptr;
    }
    if (http_ != nullptr) {
      cups_.Close(http_);
      http_ = nullptr;
    }
  }

  void FreeDest() {
    if (dest_ != nullptr) {
      cups_.FreeDests(1, dest_);
      dest_ = nullptr;
    }
  }

  std::string queue_;
  std::string title_;
  bool loaded_ = false;
  CupsLibrary cups_{};  // valid once loaded_
  cups_dest_t* dest_ = nullptr;
  http_t* http_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
  int job_id_ = 0;
  bool document_open_ = false;
  std::string pending_;
  Delivery delivery_;
  std::string trouble_;
};

}  // namespace

std::unique_ptr<Printer> MakeCupsPrinter(std::string queue, std::string title) {
  return std::make_unique<CupsPrinter>(std::move(queue), std::move(title));
}

bool CupsHasDefault(std::string& trouble) {
  const CupsLibrary* cups = LoadCups();
  if (cups == nullptr) {
    trouble = LibraryTrouble();
    return false;
  }
  cups_dest_t* dest = cups->GetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) {
    trouble = LookUpTrouble(*cups, "");
    return false;
  }
  cups->FreeDests(1, dest);
  return true;
}

}  // namespace vx
