// The record number shown on screen while the print file is written.
#pragma once

#include "format/layout_engine.h"
#include "screen/console.h"

namespace vx {

// A progress callback for the layout that marks each record's number, padded to 16 characters,
// at column 36 of `row` (the row of the "Record:" label), so the number begins in column 37.
RecordProgress RecordProgressOnScreen(Console& c, int row);

}  // namespace vx
