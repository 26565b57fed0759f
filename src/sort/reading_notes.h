// What a sort noted in its input without refusing it: text that it took otherwise than it stands
// (a third level joined to the second, a TeX command kept as written, a range never closed), each
// kind once with the number of times it was seen and where it was seen first.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vx {

struct ReadingNote {
  std::string What;  // in code page 437, as "Third levels joined to the second"
  std::uint64_t Count = 0;
  std::uint64_t FirstLine = 0;  // the line where it was seen first; 0 for a note on an entry
  std::string FirstEntry;       // for a note on an entry: the entry where it was seen first
};

class ReadingNotes {
 public:
  // Notes `what` on the line `line` (1-based).
  void AtLine(const std::string& what, std::uint64_t line);
  // Notes `what` on an entry of the sorted file (`entry`: how a message names it).
  void OnEntry(const std::string& what, const std::string& entry);
  // Takes in the notes of a block of lines whose numbers count from the block's first line, with
  // `lines_before` lines of the input before it; the notes of the blocks are taken in input order.
  void Add(const ReadingNotes& block, std::uint64_t lines_before);
  bool Empty() const { return notes_.empty(); }
  // Every note: those on lines in the order of their first lines, then those on entries in the
  // order they were first noted.
  std::vector<ReadingNote> All() const;

 private:
  ReadingNote& Note(const std::string& what);

  std::map<std::string, ReadingNote> notes_;
  std::vector<std::string> on_entries_;  // in the order they were first noted
};

}  // namespace vx
