#include "styled/styled_file.h"

#include <optional>

#include "format/layout_engine.h"
#include "format/print_file_writer.h"
#include "styled/letter_headings.h"
#include "styled/styled_writer.h"

namespace vx {

std::int64_t WriteStyledFile(ByteReader& in, const FileHeader& header,
                             const FormatSettings& settings, const StyledOptions& options,
                             const FoldTable& fold, ByteSink& out, RunProgress& progress) {
  std::optional<LetterHeadings> headings;
  if (options.LetterHeadings) headings.emplace(header, fold);
  const auto writer = MakeStyledWriter(out, settings, options, headings ? &*headings : nullptr);
  LayoutState state;
  BeginLayout(state, settings, BreakStateForFileStatus(header.FileStatus), fold, *writer, progress);
  state.Locators = options.Locators;
  writer->Begin();
  const std::int64_t records = LayOutAllRecords(in, state, progress);
  writer->End();
  return records;
}

}  // namespace vx
