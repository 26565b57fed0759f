/*
 * Finds the initial of each subject's sort key and reports it only when it differs from the last
 * one reported.
 */
#include "styled/letter_headings.h"

namespace vx {

char HeadingLetter(std::string_view key) {
  if (key.empty()) return 0;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

LetterHeadings::LetterHeadings(const FileHeader& header, const FoldTable& fold)
    : parameters_(header.SortParameters),
      words_(PrepareSortKeyWords(header.IgnoredWords)),
      fold_(fold) {
  // Changes this object's own copy; the caller's table stays as it was.
  SetFoldTableBlank(fold_, parameters_);
}

char LetterHeadings::LetterOf(std::string_view subject) {
  MakeSortKeyInto(key_, subject, {}, parameters_, words_, fold_);
  return HeadingLetter(key_);
}

char LetterHeadings::HeadingBefore(std::string_view subject) {
  const char letter = next_given_ ? next_ : LetterOf(subject);
  // A letter given ahead serves one call only.
  next_given_ = false;
  // A 0 leaves current_ alone: B, 0, B gives one heading.
  if (letter == 0 || letter == current_) return 0;
  current_ = letter;
  return letter;
}

}  // namespace vx
