// The ways the ranges of a whole index are keyed (101-3 beside 34-36): tallied record by record,
// and reported once for the index, when no one way of writing ranges fits them all, with the
// count of those that differ from the way most are keyed and the first few of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/check_finding.h"
#include "indexfile/index_record.h"
#include "locators/locator.h"

namespace vx {

class RangeStyles {
 public:
  // The rising ranges of arabic pages among a record's page citations (those the locator writer
  // can write in a style: standing in one piece among their markup).
  void Add(std::uint64_t line, const IndexRecord& record, const std::vector<Locator>& locators);
  // After the last record: the finding, when the ranges are keyed in more than one way.
  std::optional<Finding> Settle() const;

  static constexpr std::size_t kExamples = 3;

 private:
  struct Example {
    std::uint64_t Line = 0;
    std::string Keyed, Subject, Subheading;
  };
  // The ways of keying, by RangeForm bit: whole, Chicago's, the shortest.
  static constexpr std::size_t kForms = 3;
  std::uint64_t ranges_ = 0;
  std::uint8_t common_ = kRangeWhole | kRangeChicago | kRangeShortest;  // the ways all fit
  std::array<std::uint64_t, kForms> keyed_in_{};                        // ranges keyed each way
  std::array<std::vector<Example>, kForms> not_in_;  // the first ranges keyed otherwise
};

}  // namespace vx
