// The letter headings of a styled file: a heading before the first subject of each initial letter,
// decided by the first byte of the subject's sort key, so that the headings follow the order the
// file is sorted in (The Beatles, sorted without its "The", goes under B; St.{Saint} Louis under
// S; McArthur, which sorts as Mac, under M). Keys that begin with a digit or a Greek letter sort
// before A and get no heading; in a Names/Subjects index each alphabet has its own headings.
#pragma once

#include <string>
#include <string_view>

#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"

namespace vx {

// The heading letter of a sort key: its first byte as a capital A-Z when it is a letter, else 0.
char HeadingLetter(std::string_view key);

class LetterHeadings {
 public:
  // Keys are made under the header's sort parameters and ignored words, through `fold`.
  LetterHeadings(const FileHeader& header, const FoldTable& fold);
  // The letter of the heading that goes before a new subject (its field as read), 0 when the
  // subject goes under the heading before it or under none.
  char HeadingBefore(std::string_view subject);
  // The letter the next subject goes under (its LetterOf), worked out ahead on another thread:
  // the next HeadingBefore takes it instead of working it out.
  void LetterOfNext(char letter) {
    next_ = letter;
    next_given_ = true;
  }
  // The letter of the heading a subject goes under, 0 for none, whatever came before it.
  char LetterOf(std::string_view subject);
  // The next subject starts a new alphabet (the subjects after the names).
  void StartAlphabet() { current_ = 0; }

 private:
  SortParameters parameters_;
  SortKeyWords words_;
  FoldTable fold_;
  std::string key_;
  char current_ = 0;
  char next_ = 0;
  bool next_given_ = false;
};

}  // namespace vx
