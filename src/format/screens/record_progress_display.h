// The record number shown on screen while the print file is written.
#pragma once

#include "files/run_progress.h"
#include "screen/console.h"

namespace vx {

// The progress of the layout on the format run's screen: marks each record's number, padded to
// 16 characters, at column 36 of `row` (the row of the "Record:" label), so the number begins in
// column 37. The writing does not look at the keyboard: the number is brought to the display as
// it grows.
class RecordProgressDisplay : public RunProgress {
 public:
  RecordProgressDisplay(Console& c, int row) : c_(c), row_(row) {}
  void Counted(const RunCounts& counts) override;

 private:
  Console& c_;
  int row_;
};

}  // namespace vx
