#include "format/print_file_writer.h"

#include <cfenv>
#include <cmath>
#include <string>
#include <utility>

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

PrintFileCounts WritePrintFileBody(ByteReader& in, const FormatSettings& settings,
                                   SubjectBreakState breaks, const FoldTable& fold, ByteSink& out,
                                   RunProgress& progress) {
  LayoutState state;
  BeginLayout(state, settings, breaks, fold, out, progress);
  std::string title(static_cast<std::size_t>(TitleColumn(settings.CharsPerLine) - 1), ' ');
  title += "INDEX\r\n";
  out.Write(title);
  WriteEmptyLines(state, 3);

  RunCounts run;
  IndexRecord record;
  while (!AtEndOfRecords(in)) {
    progress.Poll();
    ++run.Read1;
    ReadIndexRecord(in, record);
    LayOutRecord(state, std::move(record.Subject), std::move(record.Subheading),
                 std::move(record.Citations));
    run.BytesRead = in.Offset();
    ShowRecordProgress(state, run);
  }
  FlushPendingLine(state);
  PrintFileCounts counts;
  counts.Records = static_cast<std::int64_t>(run.Read1);
  counts.FlaggedLines = state.FlaggedLineCount;
  return counts;
}

}  // namespace vx
