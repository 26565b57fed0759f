// The nine layout parameters of one format run, their defaults and encodings, and the state of
// the single break between the names and the subjects of an index.
#pragma once

#include <cstdint>

namespace vx {

// The line width that stands for "Unlimited".
constexpr std::int16_t kUnlimitedWidth = 32767;

struct FormatSettings {
  // 1 = four empty lines, 2 = a new page between names and subjects.
  std::int16_t SubjectSeparation = 1;
  // 30..72, or kUnlimitedWidth.
  std::int16_t CharsPerLine = 65;
  // Blanks in front of every turnover line, 1..8.
  std::int16_t LineTurnover = 8;
  // 1 Single, 2 Double, 3 Triple.
  std::int16_t VerticalSpacing = 1;
  // 1 = Separate, 2 = Compact (the choice offers Compact first).
  std::int16_t InitialsStyle = 2;
  // 1 = Comma, 2 = Blankspace.
  std::int16_t DividerStyle = 1;
  // 0 = Aligned, 1 = Run-in.
  std::int16_t SubheadingStyle = 0;
  // Blanks in front of an aligned subheading, 1..8.
  std::int16_t SubheadingIndent = 4;
  // 0 = No, 1 = Yes: an aligned subheading begins with "-".
  std::int16_t SubheadingPrefix = 0;

  bool operator==(const FormatSettings&) const = default;
};

// The state of the break between names and subjects.
using SubjectBreakState = std::int16_t;
constexpr SubjectBreakState kNoSubjectBreak = 1;       // one alphabet (Merged)
constexpr SubjectBreakState kSubjectBreakPending = 2;  // Names/Subjects, break still to come
constexpr SubjectBreakState kSubjectBreakWritten = 3;

// The settings every run of option 9 starts from.
inline FormatSettings DefaultFormatSettings() {
  return FormatSettings{};
}

// The break state for an index of the given file status (1 Merged, 2 Names/Subjects).
inline SubjectBreakState BreakStateForFileStatus(int file_status) {
  return file_status == 1 ? kNoSubjectBreak : kSubjectBreakPending;
}

}  // namespace vx
