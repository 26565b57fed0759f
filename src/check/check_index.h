// The proofreading pass over an index file: the header, every record in one streamed pass, and the
// cross references and the styles of the ranges settled at the end against what was gathered on
// the way; with it, when asked, the repaired copy and the figures of the index.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "check/check_finding.h"
#include "check/check_options.h"
#include "check/index_stats.h"
#include "check/subject_run.h"
#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/failure.h"
#include "format/format_settings.h"
#include "indexfile/file_header.h"
#include "locators/locator_style.h"

namespace vx {

// A record that cannot be read (a quote left open, a byte 0, a field too long), with its line.
class UnreadableRecord : public std::runtime_error {
 public:
  UnreadableRecord(const Failure& failure, std::uint64_t line)
      : std::runtime_error(failure.what()), failure(failure), line(line) {}
  Failure failure;
  std::uint64_t line;
};

// What a check run makes besides its report.
struct CheckExtras {
  // The repaired copy (RepairedCopy) goes here; nullptr for none. Its repairs are reported
  // (Finding::Repair) with the findings of their records and counted apart. Its header is
  // `HeaderAsRead` dated now (the header as BuildFileHeader makes it when that is nullptr).
  ByteSink* Repaired = nullptr;
  const HeaderLines* HeaderAsRead = nullptr;
  RangeStyle Ranges = RangeStyle::kKeyed;  // the ranges of the repaired copy
  // The figures of the index go here, the print file counted under `StatsSettings`; nullptr for
  // none.
  IndexStats* Stats = nullptr;
  FormatSettings StatsSettings;
};

// Reads and checks the header of the index file `in`: a bad or old header throws Failure (210,
// 211). The lines as read go to `lines` when it is given.
FileHeader ReadCheckedHeader(ByteReader& in, HeaderLines* lines = nullptr);

// Checks the records of `in`, which stands after `header`. A record that cannot be read throws
// UnreadableRecord, a read or write error Failure. The findings go to `report` in line order,
// those about cross references and the styles of the ranges last, once the whole file is read;
// `progress` is called after each record. Holds one record, the findings of one subject, a 64-bit
// hash for each subject and a slot of 16 bytes for its compared form, and the records with
// references with their targets.
CheckCounts CheckIndexRecords(ByteReader& in, const FileHeader& header, const CheckOptions& options,
                              const FindingSink& report, const std::function<void()>& progress = {},
                              const CheckExtras& extras = {});

// ReadCheckedHeader, then CheckIndexRecords.
CheckCounts CheckIndexFile(ByteReader& in, const CheckOptions& options, const FindingSink& report,
                           const std::function<void()>& progress = {});

}  // namespace vx
