// The summary of the settings of a format run.
#include "format/screens/format_summary.h"

#include <string>

#include "format/screens/settings_texts.h"
#include "format/settings_rules.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

// The value, padded to 16 characters, marked at column 36; then column 1 of the next row.
void WriteValueLine(Console& c, std::string value) {
  // A value of 16 characters or more is written whole and never cut; the padding only gives short
  // values a marked field of equal width.
  if (value.size() < 16) value.append(16 - value.size(), ' ');
  const int row = CursorRow(c);
  PutMarked(c, value, row, 36);
  MoveCursor(c, row + 1, 1);
}

}  // namespace

void ShowFormatSummary(Console& c, int file_status, const FormatSettings& s) {
  // The region reaches down to row 25 only while it is cleared, so that the bottom row is wiped as
  // well; after that it stays at rows 1-24.
  SetScrollRegion(c, 2, 25);
  ClearScrollRegion(c);
  SetScrollRegion(c, 1, 24);
  MoveCursor(c, 3, 1);
  PrintText(c, "Format style - ");
  // The labels line up behind the heading: its 15 characters start at column 1, so this is column
  // 16.
  const int label_col = CursorColumn(c);

  // The first label goes on the heading's own row, whether it is the separator or the first item
  // of the list. WriteValueLine leaves the cursor at column 1 of the next row, which is why the
  // loop below moves to the label column before each label.
  if (SeparationAsked(file_status)) {
    PrintText(c, "Separator:  ");
    WriteValueLine(c, SeparationText(s.SubjectSeparation));
  }
  // The same step rules as on the settings screen decide here, so a setting that does not apply is
  // shown as such although its field still holds a number or choice.
  const bool turnover_applies = TurnoverStep(s) != SettingStep::kNotApplicable;
  const bool indent_applies = IndentStep(s) != SettingStep::kNotApplicable;
  const bool prefix_applies = PrefixStep(s) != SettingStep::kNotApplicable;
  const std::string na(kNotApplicable);
  const std::pair<std::string, std::string> items[] = {
      {"Chars/line:", CharsText(s.CharsPerLine)},
      {"Turnover:", turnover_applies ? CharsText(s.LineTurnover) : na},
      {"Spacing:", SpacingText(s.VerticalSpacing)},
      {"Initials:", InitialsText(s.InitialsStyle)},
      {"Divider:", DividerName(s.DividerStyle)},
      {"Subheading style:", SubheadingStyleText(s.SubheadingStyle)},
      {"Subheading indent:", indent_applies ? NumberText(s.SubheadingIndent) + " spaces" : na},
      {"Subheading prefix:", prefix_applies ? PrefixText(s.SubheadingPrefix) : na},
  };
  for (const auto& [label, value] : items) {
    MoveCursor(c, CursorRow(c), label_col);
    PrintText(c, label);
    WriteValueLine(c, value);
  }
  // An empty value becomes 16 marked blanks. Without a separator the eight items take rows 3 to
  // 10, these blanks row 11, and the cursor ends on row 12.
  WriteValueLine(c, "");
  MoveCursor(c, CursorRow(c), label_col);
}

}  // namespace vx
