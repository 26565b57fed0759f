// How an index file is cut into parts: at most a number of records in each part, or at the
// initial letters that start new parts; and the limits of a split.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Part numbers run from 01 to 99; a split that needs a 100th part is refused.
inline constexpr int kMaxParts = 99;
inline constexpr std::uint64_t kDefaultRecordsPerPart = 5000;

// Error numbers of the split: a file that would need more than kMaxParts parts, and letters for
// the cut that are not letters.
inline constexpr int kErrorTooManyParts = 213;
inline constexpr int kErrorNotALetter = 214;

struct SplitRule {
  enum class Cut { kRecords, kLetters };
  Cut How = Cut::kRecords;
  // kRecords: at most this many records in a part (1 or more), except for a part that holds one
  // subject of more records.
  std::uint64_t MaxRecords = kDefaultRecordsPerPart;
  // kLetters: the letters at which new parts begin, as SplitLetters gives them.
  std::string Letters;
};

// The letters of a cut as typed, in either case and any order, made upper case, ascending and
// each once ("ph" gives "HP"); nullopt when the text holds anything but the letters A-Z. An empty
// text gives no letters.
std::optional<std::string> SplitLetters(std::string_view typed);

}  // namespace vx
