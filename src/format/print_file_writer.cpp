#include "format/print_file_writer.h"

#include <cfenv>
#include <cmath>
#include <string>
#include <utility>

#include "files/failure.h"
#include "indexfile/index_record.h"

namespace vx {

int TitleColumn(int chars_per_line) {
  if (chars_per_line == kUnlimitedWidth) return 39;
  int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  double column = std::nearbyint((chars_per_line - 5) / 2.0 + 1 + 5);
  std::fesetround(saved);
  return static_cast<int>(column);
}

std::int64_t LayOutAllRecords(ByteReader& in, LayoutState& state, RunProgress& progress) {
  RecordLayout layout(in, state, progress);
  // The lines of many records go to the sink at once; what was laid out is written when a
  // record fails too, as each record's lines would have been.
  state.gather_records = true;
  try {
    while (layout.LayOutNext()) {
    }
  } catch (...) {
    try {
      FlushLaidOutLines(state);
    } catch (const Failure&) {
      // The sink failed already; the first failure is the one to report.
    }
    throw;
  }
  return layout.Records();
}

void WritePrintFileTitle(LayoutState& state) {
  std::string title(static_cast<std::size_t>(TitleColumn(state.settings.CharsPerLine) - 1), ' ');
  title += "INDEX\r\n";
  state.out->Write(title);
  WriteEmptyLines(state, 3);
}

PrintFileCounts WritePrintFileBody(ByteReader& in, const FormatSettings& settings,
                                   SubjectBreakState breaks, const FoldTable& fold, ByteSink& out,
                                   RunProgress& progress) {
  return WritePrintFileBody(in, settings, LocatorStyle{}, breaks, fold, out, progress);
}

PrintFileCounts WritePrintFileBody(ByteReader& in, const FormatSettings& settings,
                                   const LocatorStyle& locators, SubjectBreakState breaks,
                                   const FoldTable& fold, ByteSink& out, RunProgress& progress) {
  LayoutState state;
  BeginLayout(state, settings, breaks, fold, out, progress);
  state.Locators = locators;
  WritePrintFileTitle(state);

  PrintFileCounts counts;
  counts.Records = LayOutAllRecords(in, state, progress);
  counts.FlaggedLines = state.FlaggedLineCount;
  return counts;
}

}  // namespace vx
