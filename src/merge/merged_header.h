// The header of a merged file.
#pragma once

#include "indexfile/file_header.h"

namespace vx {

// The twelve header lines of a merged file: those of `header` dated now, with line 5 telling that
// the file is a merge rather than naming the last item entered.
HeaderLines MergedHeaderLines(const FileHeader& header);

}  // namespace vx
