// The names of the parts of a split: the input's name cut to six characters, the part number in
// two digits, and the extension .IND.
#pragma once

#include <string>
#include <string_view>

namespace vx {

inline constexpr std::size_t kPartStemLength = 6;

// The stem of the parts' names for an input file name (with or without a directory, DOS or
// host): the name before its first period, cut to kPartStemLength characters, its letters a-z
// made capitals. MYBOOK.IND and mybook.ind give MYBOOK; OVERSIZED.IND gives OVERSI.
std::string PartStem(std::string_view file_name);

// The name of part `number` (1-99): the stem, two digits and ".IND" (MYBOOK01.IND).
std::string PartFileName(std::string_view stem, int number);

// The name that stands for every part: the stem, "??" and ".IND" (MYBOOK??.IND).
std::string PartNamePattern(std::string_view stem);

}  // namespace vx
