// The record counter of the format run's screen.
#include "format/screens/record_progress_display.h"

#include <cstdint>

#include "format/layout_engine.h"

namespace vx {

void RecordProgressDisplay::Counted(const RunCounts& counts) {
  PutMarked(c_, RecordProgressText(static_cast<std::int64_t>(counts.Read1)), row_, 36);
  RefreshDisplayNowAndThen(c_);
}

}  // namespace vx
