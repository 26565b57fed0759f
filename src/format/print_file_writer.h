// The print file of a format run: the title, then the entry lines of every record, streamed from
// an index file positioned at its first record. No screen: the option-9 screens and the batch
// command both drive it.
#pragma once

#include <cstdint>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "format/format_settings.h"
#include "format/layout_engine.h"
#include "format/record_layout.h"
#include "indexfile/index_record.h"
#include "indexfile/sort_key.h"

namespace vx {

// The column at which "INDEX" starts: 39 for an unlimited width, otherwise
// (CharsPerLine - 5) / 2 + 1 + 5 rounded to the nearest integer, a half to the even neighbour.
int TitleColumn(int chars_per_line);

// The layout is a run's one busy thread: from this many bytes on, the file it makes is written by
// a thread of its own while the layout goes on (ByteWriter::WriteBehindFrom), on the screen and
// by the command alike.
inline constexpr unsigned long long kLayoutWrittenBehindFrom = 1u << 20;

struct PrintFileCounts {
  std::int64_t Records = 0;
  std::int64_t FlaggedLines = 0;
};

// Lays out every record of `in`, from where it stands to its end, through `state` (made by
// BeginLayout), then the held-back run-in paragraph; returns the number of records. `progress` is
// polled before each record is read and told the records read (Read1) and the bytes read once each
// record is laid out. What was laid out is handed on when a record fails too. Read and write
// failures throw a Failure.
std::int64_t LayOutAllRecords(ByteReader& in, LayoutState& state, RunProgress& progress);

// Writes the title line, "INDEX" at TitleColumn, and the three empty lines after it to the sink of
// a run that BeginLayout prepared for a print file.
void WritePrintFileTitle(LayoutState& state);

// Writes the title line, three empty lines, and every record of `in` laid out under `settings`.
// `progress` is polled before each record is read and told the records read (Read1) and the
// bytes read once each record is laid out. Read and write failures throw a Failure.
PrintFileCounts WritePrintFileBody(ByteReader& in, const FormatSettings& settings,
                                   SubjectBreakState breaks, const FoldTable& fold, ByteSink& out,
                                   RunProgress& progress = NoRunProgress());
// The same with the citations written under `locators` (vellumax format's choices).
PrintFileCounts WritePrintFileBody(ByteReader& in, const FormatSettings& settings,
                                   const LocatorStyle& locators, SubjectBreakState breaks,
                                   const FoldTable& fold, ByteSink& out,
                                   RunProgress& progress = NoRunProgress());

}  // namespace vx
