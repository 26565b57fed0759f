// The proofreading pass over an index file: the header, every record in one streamed pass, and the
// cross references settled at the end against the subjects gathered on the way.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "check/check_finding.h"
#include "check/check_options.h"
#include "check/subject_run.h"
#include "files/byte_reader.h"
#include "files/failure.h"

namespace vx {

// A record that cannot be read (a quote left open, a byte 0, a field too long), with its line.
class UnreadableRecord : public std::runtime_error {
 public:
  UnreadableRecord(const Failure& failure, std::uint64_t line)
      : std::runtime_error(failure.what()), failure(failure), line(line) {}
  Failure failure;
  std::uint64_t line;
};

// Checks the index file `in`. A bad or old header throws Failure (210, 211), a record that cannot
// be read UnreadableRecord, a read error Failure. The findings go to `report` in line order, those
// about cross references last, once the whole file is read; `progress` is called after each
// record. Holds one record, the findings of one subject, a 64-bit hash for each subject, and the
// records with references with their targets.
CheckCounts CheckIndexFile(ByteReader& in, const CheckOptions& options, const FindingSink& report,
                           const std::function<void()>& progress = {});

}  // namespace vx
