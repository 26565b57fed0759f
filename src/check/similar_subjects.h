// Subjects anywhere in the file that differ only in case, accents, blanks, punctuation or markup
// (a sorted file keeps them apart when a comma or a word space tells their keys apart): the
// compared form of each subject is kept as a 64-bit hash with its line and a short hash of its
// text, in an open table looked up as each subject begins, 16 bytes a slot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "indexfile/sort_key.h"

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
  void Grow();

  FoldTable table_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::string room_;
};

}  // namespace vx
