// A progress bar on stderr for batch runs: shown only when stderr is a terminal and the run
// has taken more than a second; silent otherwise.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "files/run_progress.h"

namespace vx {

// Given to a run as its progress, the bar moves on with the bytes read at each record read; other
// callers move it with Update.
class ProgressBar : public RunProgress {
 public:
  // `total` is the amount that makes 100 % (bytes of the inputs); `label` goes before the bar.
  ProgressBar(std::string label, std::uint64_t total, bool enabled);
  ~ProgressBar() override;
  // Called often: redraws at most a few times a second.
  void Update(std::uint64_t done) {
    if (!enabled_ || ++calls_ % 1024 != 0) return;
    Draw(done);
  }
  // Moves on with the bytes read when a record was read; a record written takes none.
  void Counted(const RunCounts& counts) override {
    const std::uint64_t records_read = counts.Read1 + counts.Read2;
    if (records_read == records_read_) return;
    records_read_ = records_read;
    Update(counts.BytesRead);
  }
  // Clears the bar's line.
  void Finish();

 private:
  void Draw(std::uint64_t done);

  std::string label_;
  std::uint64_t total_;
  bool enabled_;
  bool shown_ = false;
  std::uint64_t calls_ = 0;
  std::uint64_t records_read_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace vx
