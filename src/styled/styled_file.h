// A styled file (RTF, HTML, LaTeX or DOCX) of a sorted index, streamed from an index file
// positioned at its first record: the same layout engine as the print file decides every entry's
// text, on a thread of its own (ParagraphsAhead), and the writer of the format makes it a
// paragraph of its level on the caller's. No screen: `vellumax format --to` drives it.
#pragma once

#include <cstdint>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/run_progress.h"
#include "format/format_settings.h"
#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "styled/styled_options.h"

namespace vx {

// Writes the whole styled file of the records of `in` (whose header is `header`) laid out under
// `settings`, and returns the number of records. `progress` is polled before each record and told
// the counts as for the print file. Read and write failures throw a Failure, and so does a
// paragraph longer than kMaxParagraphLength (a run-in subject with all its subheadings, as at the
// unlimited width). A DOCX needs an `out` that can overwrite (ByteSink::CanOverwrite).
std::int64_t WriteStyledFile(ByteReader& in, const FileHeader& header,
                             const FormatSettings& settings, const StyledOptions& options,
                             const FoldTable& fold, ByteSink& out,
                             RunProgress& progress = NoRunProgress());

}  // namespace vx
