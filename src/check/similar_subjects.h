// Subjects anywhere in the file that differ only in case, accents, blanks, punctuation or markup
// (a sorted file keeps them apart when a comma or a word space tells their keys apart): the
// compared form of each subject is kept as a 64-bit hash with its line and a short hash of its
// text, 16 bytes a slot, in open tables looked up as each subject begins. The slots are shared out
// among 256 tables by the top byte of the hash, each grown on its own by half again when four
// fifths of it are in use, so that growing one never holds a second copy of them all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/compared_heading.h"

namespace vx {

class SimilarSubjects {
 public:
  SimilarSubjects();
  // A subject that begins on `line`: the line of the first subject of the same compared form
  // and another text, 0 when there is none. The first subject of each compared form is kept.
  // A subject whose compared form is empty is never similar.
  std::uint64_t Add(std::uint64_t line, std::string_view subject);

 private:
  struct Slot {
    std::uint64_t form = 0;           // 0: free
    std::uint64_t line_and_text = 0;  // the line in the low 40 bits, 24 bits of the text's hash
  };
  struct Table {
    std::vector<Slot> slots;
    std::size_t used = 0;
  };
  static void Grow(Table& table);

  ComparedHeadings headings_;
  std::vector<Table> tables_;
  std::string room_;
};

}  // namespace vx
