/*
 * Takes two bytes off for each mark: 5 bytes with one mark print as 3.
 */
#include "format/entry_marks.h"

namespace vx {

std::size_t PrintedLength(std::string_view paragraph) {
  std::size_t marks = 0;
  for (const char c : paragraph) marks += c == kEntryMark;
  return paragraph.size() - 2 * marks;
}

}  // namespace vx
