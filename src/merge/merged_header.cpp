// The header of a merged file.
#include "merge/merged_header.h"

namespace vx {

HeaderLines MergedHeaderLines(const FileHeader& header) {
  HeaderLines lines = BuildFileHeader(header);
  lines[4] = ValueLine({"N/A [this is a merged file]", "", "N/A"});
  return lines;
}

}  // namespace vx
