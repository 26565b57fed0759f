// The record counter of the format run's screen.
#include "format/screens/record_progress_display.h"

namespace vx {

RecordProgress RecordProgressOnScreen(Console& c, int row) {
  return [&c, row](std::int64_t record_number) {
    PutMarked(c, RecordProgressText(record_number), row, 36);
  };
}

}  // namespace vx
