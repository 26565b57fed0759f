// The counts of a long run over the records of files (a merge, a format run, a conversion) and
// the one seam through which a screen or a progress bar follows such a run.
#pragma once

#include <cstdint>

namespace vx {

struct RunCounts {
  std::uint64_t Read1 = 0;      // records read from the input (the first input of a merge)
  std::uint64_t Read2 = 0;      // records read from the second input of a merge
  std::uint64_t Written = 0;    // records written
  std::uint64_t BytesRead = 0;  // bytes taken from the inputs so far (for a progress bar)
};

// Told about a run as it goes; none of it is needed for the run itself. Both calls come once or
// twice a record, so an override must stay cheap; either may throw to end the run (a screen that
// leaves for the menu).
class RunProgress {
 public:
  virtual ~RunProgress() = default;
  // Before each record is read and before each is written (a format run writes lines, not
  // records: there before each read only). A screen may look for its exit key here.
  virtual void Poll() {}
  // After each change of one count, with all of them.
  virtual void Counted(const RunCounts&) {}
};

// A progress that is told and does nothing: the default of the runs without a screen.
inline RunProgress& NoRunProgress() {
  static RunProgress none;
  return none;
}

}  // namespace vx
