// The record number shown on screen while the print file is written.
#pragma once

#include <cstdint>

#include "files/run_progress.h"
#include "screen/console.h"

namespace vx {

// The progress of the layout on the format run's screen: marks the number of the last record
// laid out, padded to 16 characters, at column 36 of `row` (the row of the "Record:" label), so
// the number begins in column 37. The writing does not look at the keyboard: the number is
// brought to the display as it grows. It is drawn only when the display is about to be brought
// up to date, and by Draw when the writing ends or fails, so that the screen shows the same
// numbers at the same moments as when every number is drawn, at no cost for the records between.
class RecordProgressDisplay : public RunProgress {
 public:
  RecordProgressDisplay(Console& c, int row) : c_(c), row_(row) {}
  void Counted(const RunCounts& counts) override;
  // Marks the last number counted, when it is not on the screen yet.
  void Draw();

 private:
  Console& c_;
  int row_;
  std::uint64_t last_ = 0;
  std::uint64_t drawn_ = 0;
};

}  // namespace vx
