/*
 * Draws a bar on one line of stderr, going back over it with a carriage return, and blanks it at
 * the end. Draw sets shown_ and Finish clears it, so the destructor's call after an explicit
 * Finish does nothing.
 */
#include "batch/progress_bar.h"

#include <unistd.h>

#include <cstdio>

namespace vx {

// A total of 0 becomes 1, which keeps Draw from dividing by zero.
ProgressBar::ProgressBar(std::string label, std::uint64_t total, bool enabled)
    : label_(std::move(label)),
      total_(total == 0 ? 1 : total),
      enabled_(enabled && isatty(STDERR_FILENO)),
      start_(std::chrono::steady_clock::now()),
      last_(start_) {}

ProgressBar::~ProgressBar() {
  Finish();
}

void ProgressBar::Draw(std::uint64_t done) {
  auto now = std::chrono::steady_clock::now();
  if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(200))
    return;
  last_ = now;
  int percent = static_cast<int>(done >= total_ ? 100 : done * 100 / total_);
  // 50 % fills 20 of the 40 cells.
  int filled = percent * 40 / 100;
  std::fprintf(stderr, "\r%s [%s%s] %3d%%", label_.c_str(), std::string(filled, '#').c_str(),
               std::string(40 - filled, ' ').c_str(), percent);
  std::fflush(stderr);
  shown_ = true;
}

void ProgressBar::Finish() {
  if (!shown_) return;
  // The 48 columns after the label are " [", 40 cells, "] " and four for the percentage.
  std::fprintf(stderr, "\r%s\r", std::string(label_.size() + 48, ' ').c_str());
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace vx
