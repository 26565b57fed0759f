/*
 * Cuts one converted line at its tabs into the three text fields of a record and reports whether
 * any field is non-empty.
 */
#include "sort/tsv_reading.h"

#include "indexfile/text_ops.h"
#include "sort/line_failure.h"

namespace vx {

bool ReadTsvEntry(std::string_view line, TextEncoding encoding, IndexRecord& record,
                  std::string& scratch) {
  line = Cp437Line(line, encoding, scratch);
  std::string* const fields[] = {&record.Subject, &record.Subheading, &record.Citations};
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    std::size_t tab = line.find('\t', start);
    if (i == 2 && tab != std::string_view::npos) throw LineFailure(kErrorTooManyFields);
    const std::string_view field =
        start > line.size() ? std::string_view() : line.substr(start, tab - start);
    *fields[i] = TrimBlanks(field);
    // Without another tab, start goes one past the end, so later fields come out empty: "Index"
    // gives start 6, beyond its length of 5.
    start = tab == std::string_view::npos ? line.size() + 1 : tab + 1;
  }
  return !record.Subject.empty() || !record.Subheading.empty() || !record.Citations.empty();
}

}  // namespace vx
