#include "styled/styled_file.h"

#include <optional>
#include <string>

#include "format/layout_engine.h"
#include "format/print_file_writer.h"
#include "styled/docx_package.h"
#include "styled/letter_headings.h"
#include "styled/paragraphs_ahead.h"
#include "styled/styled_writer.h"

namespace vx {
namespace {

// The archive asks for the document's bytes this many at a time, or more.
constexpr std::size_t kDocumentPull = 1u << 14;

// A DOCX: the records are laid out ahead on a thread of their own, and the document made of their
// paragraphs as the zip archive asks for its bytes (which are deflated on threads of their own).
std::int64_t WriteDocxFile(ByteReader& in, const FileHeader& header, const FormatSettings& settings,
                           const StyledOptions& options, const FoldTable& fold, ByteSink& out,
                           RunProgress& progress, LetterHeadings* headings) {
  StringSink document;  // empty between the archive's asks
  const auto writer = MakeStyledWriter(document, settings, options, headings);
  ParagraphsAhead laid_out(in, settings, options.Locators,
                           BreakStateForFileStatus(header.FileStatus), fold);
  bool begun = false;
  WriteDocxPackage(out, settings, options, [&](std::string& more) {
    if (!begun) {
      begun = true;
      writer->Begin();
    }
    // The writer's bytes go on where `more` ends.
    document.text.swap(more);
    const std::size_t from = document.text.size();
    bool going = true;
    while (document.text.size() - from < kDocumentPull &&
           (going = laid_out.Replay(*writer, progress))) {
    }
    if (!going) writer->End();
    document.text.swap(more);
    return going;
  });
  return laid_out.Records();
}

}  // namespace

std::int64_t WriteStyledFile(ByteReader& in, const FileHeader& header,
                             const FormatSettings& settings, const StyledOptions& options,
                             const FoldTable& fold, ByteSink& out, RunProgress& progress) {
  std::optional<LetterHeadings> headings;
  if (options.LetterHeadings) headings.emplace(header, fold);
  // Only a Names/Subjects index has two parts to title.
  StyledOptions used = options;
  if (header.FileStatus != kStatusSortedNamesSubjects) {
    used.NamesTitle.clear();
    used.SubjectsTitle.clear();
  }
  if (used.Format == StyledFormat::kDocx)
    return WriteDocxFile(in, header, settings, used, fold, out, progress,
                         headings ? &*headings : nullptr);
  const auto writer = MakeStyledWriter(out, settings, used, headings ? &*headings : nullptr);
  LayoutState state;
  BeginLayout(state, settings, BreakStateForFileStatus(header.FileStatus), fold, *writer, progress);
  state.Locators = options.Locators;
  writer->Begin();
  const std::int64_t records = LayOutAllRecords(in, state, progress);
  writer->End();
  return records;
}

}  // namespace vx
