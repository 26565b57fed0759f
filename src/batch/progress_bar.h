// A progress bar on stderr for batch runs: shown only when stderr is a terminal and the run
// has taken more than a second; silent otherwise.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vx {

class ProgressBar {
 public:
  // `total` is the amount that makes 100 % (bytes of the inputs); `label` goes before the bar.
  ProgressBar(std::string label, std::uint64_t total, bool enabled);
  ~ProgressBar();
  // Called often: redraws at most a few times a second.
  void Update(std::uint64_t done) {
    if (!enabled_ || ++calls_ % 1024 != 0) return;
    Draw(done);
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
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace vx
