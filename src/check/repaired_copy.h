// The repaired copy of an index file that vellumax check --fix writes: the header as read, dated
// now; then every record as read, in its order, with only the mechanical repairs of its citations
// (CitationRepairer); and an empty line for each blank line of the input, so that a line of the
// copy is the same line of the input. Records and header lines are written as index files are,
// with CR LF. Each repair is reported like a finding, on its line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/check_finding.h"
#include "files/byte_writer.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "locators/citation_repair.h"

namespace vx {

class RepairedCopy {
 public:
  // Writes the twelve lines of the header to `out`. `ranges`: the style ranges are written in
  // (kKeyed leaves them); `order`: the order See also targets are put in.
  RepairedCopy(ByteSink& out, const HeaderLines& header, RangeStyle ranges,
               const HeadingOrder& order);
  // `count` blank lines of the input, passed before a record or the end of the file.
  void BlankLines(std::uint64_t count);
  // The record on `line`, its citations read into `list` and their review: written, repaired;
  // each repair is appended to `out` (Finding::Repair).
  void Write(std::uint64_t line, const IndexRecord& record, const CitationList& list,
             const LocatorReview& review, std::vector<Finding>& out);

 private:
  ByteSink& out_;
  RepairChoices choices_;
  CitationRepairer repairer_;
  std::vector<CitationRepair> repairs_;
  IndexRecord repaired_;
};

}  // namespace vx
