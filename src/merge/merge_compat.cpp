// The compatibility test of two index files before they are merged.
#include "merge/merge_compat.h"

namespace vx {
namespace {

// Every value but 1 counts as 2, so headers holding 0 and 2 in the same flag still agree.
int OneOrTwo(int flag) {
  return flag == 1 ? 1 : 2;
}

}  // namespace

MergeInput MergeInputOf(const FileHeader& header) {
  MergeInput in;
  in.FileStatus = header.FileStatus;
  in.SortKind = OneOrTwo(header.SortParameters.SortKind);
  in.LetterByLetter = OneOrTwo(header.SortParameters.LetterByLetter);
  in.MacFloat = OneOrTwo(header.SortParameters.MacFloat);
  in.GreekBeta = OneOrTwo(header.SortParameters.GreekBeta);
  in.IgnoredWords.reserve(header.IgnoredWords.size());
  for (const std::string& cell : header.IgnoredWords) {
    // Blanks at the end do not make words differ; an all-blank cell becomes an empty word but
    // still counts in the list's size.
    std::size_t end = cell.size();
    while (end > 0 && cell[end - 1] == ' ') --end;
    in.IgnoredWords.push_back(cell.substr(0, end));
  }
  return in;
}

MergeCompatibility CheckMergeCompatibility(const FileHeader& file1, const FileHeader& file2) {
  MergeCompatibility c;
  c.File1 = MergeInputOf(file1);
  c.File2 = MergeInputOf(file2);
  const MergeInput& a = c.File1;
  const MergeInput& b = c.File2;
  // Equal status is not enough: 3 and 3 fail because each must also be at most 2.
  c.ParameterError = a.FileStatus > 2 || b.FileStatus > 2 || a.FileStatus != b.FileStatus ||
                     a.SortKind != b.SortKind || a.LetterByLetter != b.LetterByLetter ||
                     a.MacFloat != b.MacFloat || a.GreekBeta != b.GreekBeta;
  c.CountDiffers = a.IgnoredWords.size() != b.IgnoredWords.size();
  // With two words in file 1 and the same two plus a third in file 2, this gives 3; the other way
  // round it gives 0 and only CountDiffers tells.
  for (std::size_t i = 0; i < b.IgnoredWords.size(); ++i) {
    if (i >= a.IgnoredWords.size() || a.IgnoredWords[i] != b.IgnoredWords[i]) {
      c.FirstDifferentWord = i + 1;
      break;
    }
  }
  return c;
}

}  // namespace vx
