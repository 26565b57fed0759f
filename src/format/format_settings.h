// The nine layout parameters of one format run, their defaults and encodings, and the state of
// the single break between the names and the subjects of an index.
#pragma once

#include <cstdint>

namespace vx {

// The line width that stands for "Unlimited".
constexpr std::int16_t kUnlimitedWidth = 32767;

// The settings that are a choice keep the numbers the program stores for them; the choices on
// the settings screen offer some of them in another order (Compact before Separate, Aligned and
// Yes first), and the screen re-codes its answers.

// What the print file puts between the names and the subjects of a Names/Subjects index.
enum class SubjectSeparation : std::int16_t { kFourLines = 1, kNewPage = 2 };
// Each written line is followed by VerticalSpacing - 1 empty lines.
enum class VerticalSpacing : std::int16_t { kSingle = 1, kDouble = 2, kTriple = 3 };
// Separate puts a blank after the period of each initial.
enum class InitialsStyle : std::int16_t { kSeparate = 1, kCompact = 2 };
// What separates a heading from its first citation.
enum class DividerStyle : std::int16_t { kComma = 1, kBlankspace = 2 };
// Aligned: each subheading on its own indented line; run-in: one paragraph, joined by "; ".
enum class SubheadingStyle : std::int16_t { kAligned = 0, kRunIn = 1 };
// Yes: an aligned subheading begins with "-" in the first indent column.
enum class SubheadingPrefix : std::int16_t { kNo = 0, kYes = 1 };

struct FormatSettings {
  vx::SubjectSeparation SubjectSeparation = SubjectSeparation::kFourLines;
  // 30..72, or kUnlimitedWidth.
  std::int16_t CharsPerLine = 65;
  // Blanks in front of every turnover line, 1..8.
  std::int16_t LineTurnover = 8;
  vx::VerticalSpacing VerticalSpacing = VerticalSpacing::kSingle;
  vx::InitialsStyle InitialsStyle = InitialsStyle::kCompact;
  vx::DividerStyle DividerStyle = DividerStyle::kComma;
  vx::SubheadingStyle SubheadingStyle = SubheadingStyle::kAligned;
  // Blanks in front of an aligned subheading, 1..8 (settings_rules.h says which the screen
  // gives).
  std::int16_t SubheadingIndent = 4;
  vx::SubheadingPrefix SubheadingPrefix = SubheadingPrefix::kNo;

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
