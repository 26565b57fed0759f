// Whether two index files can be merged: their status, sort parameters and ignored words side by
// side, and what differs between them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "indexfile/file_header.h"

namespace vx {

// The header values of one input file as the test compares them. The three flags hold 1 (the
// first choice) or 2 (any other value).
struct MergeInput {
  int FileStatus = kStatusEmpty;
  int SortKind = 1;
  int LetterByLetter = 1;
  int MacFloat = 1;
  int GreekBeta = 1;
  std::vector<std::string> IgnoredWords;  // without trailing blanks, in the header's sorted order
};

MergeInput MergeInputOf(const FileHeader& header);

struct MergeCompatibility {
  MergeInput File1, File2;
  // A file is unsorted or empty, or the status, the kind of sort or one of the flags differs.
  bool ParameterError = false;
  // The two lists hold a different number of words.
  bool CountDiffers = false;
  // The first position (1-based) up to the length of file 2's list where the words differ, a
  // position beyond the end of file 1's list counting as different; 0 when there is none.
  std::size_t FirstDifferentWord = 0;

  bool ListsDiffer() const { return CountDiffers || FirstDifferentWord != 0; }
  bool Mergeable() const { return !ParameterError && !ListsDiffer(); }
};

MergeCompatibility CheckMergeCompatibility(const FileHeader& file1, const FileHeader& file2);

}  // namespace vx
