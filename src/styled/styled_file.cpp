#include "styled/styled_file.h"

#include <optional>
#include <string>

#include "styled/docx_package.h"
#include "styled/letter_headings.h"
#include "styled/paragraphs_ahead.h"
#include "styled/processors.h"
#include "styled/styled_writer.h"
#include "styled/zip_package.h"

namespace vx {
namespace {

// The archive is given the document's bytes this many at a time, or more: the size of the chunks
// it deflates, so that each is most often the writer's text itself.
constexpr std::size_t kDocumentPull = ZipPackage::kDeflateChunk;

// The most threads that lay out the parts of a file at once: a part is laid out in more time than
// its paragraphs are written, and two or three threads keep the writer busy.
constexpr unsigned kMostLayoutThreads = 3;

LayoutInParts::Parts LayoutPartsFor(const StyledOptions& options) {
  LayoutInParts::Parts parts;
  parts.reopen = options.ReopenInput;
  const unsigned processors = ProcessorsToRunOn();
  // Beside the writer's thread and the one that writes the file: with fewer than four
  // processors, the one layout ahead does as well.
  const unsigned spare = processors > 2 ? processors - 2 : 0;
  parts.threads = spare < kMostLayoutThreads ? spare : kMostLayoutThreads;
  return parts;
}

// A DOCX: the document is made of the paragraphs laid out as the zip archive asks for its bytes
// (which are deflated on threads of their own), the writer's text handed over as it stands.
void WriteDocxFile(ParagraphsAhead& laid_out, StyledWriter& writer, const FormatSettings& settings,
                   const StyledOptions& options, ByteSink& out, RunProgress& progress) {
  writer.KeepText();
  bool begun = false;
  WriteDocxPackage(out, settings, options, [&](std::string& more) {
    if (!begun) {
      begun = true;
      writer.Begin();
    }
    bool going = true;
    while (writer.TextSize() < kDocumentPull && (going = laid_out.Replay(writer, progress))) {
    }
    if (!going) writer.End();
    writer.TakeText(more);
    return going;
  });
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
  const bool docx = used.Format == StyledFormat::kDocx;
  StringSink none;  // a DOCX's writer keeps its text for the archive: its sink takes nothing
  const auto writer =
      MakeStyledWriter(docx ? none : out, settings, used, headings ? &*headings : nullptr);
  // The records are laid out ahead on a thread of their own while this one writes the file.
  ParagraphsAhead laid_out(in, settings, options.Locators,
                           BreakStateForFileStatus(header.FileStatus), fold, true,
                           LayoutPartsFor(options), headings ? &*headings : nullptr);
  if (docx) {
    WriteDocxFile(laid_out, *writer, settings, used, out, progress);
  } else {
    writer->Begin();
    while (laid_out.Replay(*writer, progress)) {
    }
    writer->End();
  }
  return laid_out.Records();
}

}  // namespace vx
