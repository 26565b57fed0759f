// The marks the layout engine sets in the paragraphs it hands a paragraph sink (the styled files),
// around the parts of the citations a styled file sets apart: the dash of a range, the words of a
// cross reference, a target. A mark is a byte 0 and a letter; a field never holds a byte 0 (the
// record reader refuses one), so the marks are the engine's alone. Without its marks a paragraph
// is the print file's text at the unlimited width.
#pragma once

#include <cstddef>
#include <string_view>

namespace vx {

inline constexpr char kEntryMark = '\0';
// "\0d-": the hyphen after the mark is the dash of a range.
inline constexpr char kMarkRangeDash = 'd';
// Around the words "See" or "See also" of a reference.
inline constexpr char kMarkWordStart = 'w';
inline constexpr char kMarkWordEnd = 'W';
// Around a target of a reference (its name, spans balanced within it).
inline constexpr char kMarkTargetStart = 't';
inline constexpr char kMarkTargetEnd = 'T';

// The length of a paragraph without its marks, as the print file would hold it.
std::size_t PrintedLength(std::string_view paragraph);

}  // namespace vx
