// The order of the records of a sorted file: each record against the one before it, by the sort
// key under the file's parameters and ignored words and, where keys are equal, by the raw text
// Subject + backslash + Subheading, as the merge orders them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "check/check_finding.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "indexfile/sort_key.h"

namespace vx {

class RecordOrder {
 public:
  explicit RecordOrder(const FileHeader& header);
  // The finding when the record sorts before the record read before it.
  std::optional<Finding> Next(std::uint64_t line, const IndexRecord& record);

 private:
  SortParameters parameters_;
  SortKeyWords words_;
  FoldTable table_;
  bool first_ = true;
  std::string key_;  // of the record before
  std::uint64_t line_ = 0;
  std::string subject_, subheading_;
  std::string next_key_;
};

// How a report names a record: its subject, and ", " and its subheading when it has one.
std::string HeadingText(const IndexRecord& record);

}  // namespace vx
