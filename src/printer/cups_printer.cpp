// A printer that is a CUPS queue: one printout is one job, streamed as plain text while the
// program sends it; a failure cancels the job.
#include <cups/cups.h>

#include <string>

#include "files/failure.h"
#include "printer/printer_kinds.h"

namespace vx {
namespace {

constexpr int kConnectMillis = 10000;

bool Failed(ipp_status_t status) {
  return status > IPP_STATUS_OK_CONFLICTING;
}

bool OptionIs(const cups_dest_t* dest, const char* name, std::string_view value) {
  const char* v = cupsGetOption(name, dest->num_options, dest->options);
  return v != nullptr && value == v;
}

// How many bytes at the end of `text` wait for more: the line end after a final form feed.
// The queue's text filter would begin one more, blank, sheet for it at the end of the job.
std::size_t HeldTail(const std::string& text) {
  const std::size_t n = text.size();
  if (n >= 3 && text.compare(n - 3, 3, "\x0c\r\n") == 0) return 2;
  if (n >= 2 && text.compare(n - 2, 2, "\x0c\r") == 0) return 1;
  return 0;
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
    LookUp();
    if (dest_ == nullptr) return kStatusTimeOut;
    if (OptionIs(dest_, "printer-state", "5")) return kStatusIoError;
    if (OptionIs(dest_, "printer-is-accepting-jobs", "false")) return kStatusIoError;
    return kStatusReadyByte;
  }

  void Write(std::string_view bytes) override {
    if (!document_open_) StartJob();
    pending_ += TextForSpooler(bytes);
    const std::size_t send = pending_.size() - HeldTail(pending_);
    if (send == 0) return;
    if (cupsWriteRequestData(http_, pending_.data(), send) != HTTP_STATUS_CONTINUE) Fail();
    pending_.erase(0, send);
  }

  void Finish() override {
    if (!document_open_) {
      Release();
      return;
    }
    pending_.clear();  // only the held line end after the last form feed
    const ipp_status_t status = cupsFinishDestDocument(http_, dest_, info_);
    document_open_ = false;
    if (Failed(status)) Fail();
    job_id_ = 0;  // the queue has the job now
    Release();
  }

  void Cancel() override {
    if (job_id_ > 0) {
      // Closing the job's own connection abandons a document half sent; the cancel goes over
      // the default connection.
      if (http_ != nullptr) {
        httpClose(http_);
        http_ = nullptr;
      }
      cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_, job_id_);
      job_id_ = 0;
    }
    document_open_ = false;
    pending_.clear();
    Release();
  }

 private:
  void LookUp() {
    FreeDest();
    dest_ = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  }

  void StartJob() {
    if (dest_ == nullptr) LookUp();
    if (dest_ == nullptr) throw Failure(25);
    char resource[1024];
    http_ = cupsConnectDest(dest_, CUPS_DEST_FLAGS_NONE, kConnectMillis, nullptr, resource,
                            sizeof resource, nullptr, nullptr);
    if (http_ == nullptr) Fail();
    info_ = cupsCopyDestInfo(http_, dest_);
    if (info_ == nullptr) Fail();
    if (Failed(cupsCreateDestJob(http_, dest_, info_, &job_id_, title_.c_str(), 0, nullptr)) ||
        job_id_ <= 0) {
      Fail();
    }
    if (cupsStartDestDocument(http_, dest_, info_, job_id_, title_.c_str(), CUPS_FORMAT_TEXT, 0,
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
      cupsFreeDestInfo(info_);
      info_ = nullptr;
    }
    if (http_ != nullptr) {
      httpClose(http_);
      http_ = nullptr;
    }
  }

  void FreeDest() {
    if (dest_ != nullptr) {
      cupsFreeDests(1, dest_);
      dest_ = nullptr;
    }
  }

  std::string queue_;
  std::string title_;
  cups_dest_t* dest_ = nullptr;
  http_t* http_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
  int job_id_ = 0;
  bool document_open_ = false;
  std::string pending_;
};

}  // namespace

std::unique_ptr<Printer> MakeCupsPrinter(std::string queue, std::string title) {
  return std::make_unique<CupsPrinter>(std::move(queue), std::move(title));
}

bool CupsHasDefault() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return false;
  cupsFreeDests(1, dest);
  return true;
}

}  // namespace vx
