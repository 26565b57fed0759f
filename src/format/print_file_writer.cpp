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
  RunCounts run;
  IndexRecord spill;
  RecordView record;
  // The lines of many records go to the sink at once; what was laid out is written when a
  // record fails too, as each record's lines would have been.
  state.gather_records = true;
  try {
    while (!AtEndOfRecords(in)) {
      progress.Poll();
      ++run.Read1;
      ReadRecordView(in, record, spill);
      LayOutRecord(state, record.Subject, record.Subheading, record.Citations);
      run.BytesRead = in.Offset();
      ShowRecordProgress(state, run);
    }
  } catch (...) {
    try {
      FlushLaidOutLines(state);
    } catch (const Failure&) {
      // The sink failed already; the first failure is the one to report.
    }
    throw;
  }
  FlushPendingLine(state);
  return static_cast<std::int64_t>(run.Read1);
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
  std::string title(static_cast<std::size_t>(TitleColumn(settings.CharsPerLine) - 1), ' ');
  title += "INDEX\r\n";
  out.Write(title);
  WriteEmptyLines(state, 3);

  PrintFileCounts counts;
  counts.Records = LayOutAllRecords(in, state, progress);
  counts.FlaggedLines = state.FlaggedLineCount;
  return counts;
}

}  // namespace vx
