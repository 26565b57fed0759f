// The header of a sorted file: the input's sort parameters and ignored words, with the options of
// the sort put over them, and the status Sorted.
#pragma once

#include <cstdint>
#include <optional>

#include "indexfile/file_header.h"

namespace vx {

// What the options of a sort change; each left empty keeps the input's value. The flags hold 1
// for the first choice, 2 for the second.
struct SortOverrides {
  std::optional<std::int16_t> SortKind;
  std::optional<std::int16_t> LetterByLetter;
  std::optional<std::int16_t> MacFloat;
  std::optional<std::int16_t> GreekBeta;
  std::optional<IgnoredWords> Words;  // cells, sorted
};

// The header that entries in plain text bring: Merged, letter by letter, Mac and Mc floating,
// byte 225 the Greek beta, the built-in ignored words, no last item entered.
FileHeader PlainTextHeader();

// The header of the sorted file of an input with `input`'s header: its values, the overrides put
// over its parameters and words, and the status Sorted of its kind of sort (1 Merged, 2
// Names/Subjects). The date and time are the clock's when the header is built.
FileHeader SortedFileHeader(FileHeader input, const SortOverrides& overrides);

}  // namespace vx
