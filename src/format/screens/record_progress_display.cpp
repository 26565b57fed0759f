// The record counter of the format run's screen.
#include "format/screens/record_progress_display.h"

#include "format/layout_engine.h"

namespace vx {

void RecordProgressDisplay::Counted(const RunCounts& counts) {
  last_ = counts.Read1;
  // RefreshDisplayNowAndThen looks at the clock on every 1024th call: the number is drawn before
  // such a call, which may show the screen.
  if ((c_.refresh.calls + 1) % 1024 == 0) Draw();
  RefreshDisplayNowAndThen(c_);
}

void RecordProgressDisplay::Draw() {
  if (last_ == drawn_) return;
  PutMarked(c_, RecordProgressText(static_cast<std::int64_t>(last_)), row_, 36);
  drawn_ = last_;
}

}  // namespace vx
