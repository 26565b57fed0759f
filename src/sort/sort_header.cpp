/*
 * Builds the header a sort starts from and lays the options over it. The status is chosen after
 * the overrides, so an overriding SortKind of 2 gives Names/Subjects whatever the input's kind
 * was.
 */
#include "sort/sort_header.h"

#include "indexfile/sort_key.h"

namespace vx {

FileHeader PlainTextHeader() {
  FileHeader h;
  h.SortParameters = SortParameters{1, 1, 1, 1};
  LoadDefaultIgnoredWords(h.IgnoredWords);
  return h;
}

FileHeader SortedFileHeader(FileHeader h, const SortOverrides& o) {
  SortParameters& p = h.SortParameters;
  if (o.SortKind) p.SortKind = *o.SortKind;
  if (o.LetterByLetter) p.LetterByLetter = *o.LetterByLetter;
  if (o.MacFloat) p.MacFloat = *o.MacFloat;
  if (o.GreekBeta) p.GreekBeta = *o.GreekBeta;
  if (o.Words) h.IgnoredWords = *o.Words;
  h.FileStatus = p.SortKind == 2 ? kStatusSortedNamesSubjects : kStatusSortedMerged;
  return h;
}

}  // namespace vx
