// The settings screen: the frame with labels and current values, the question, the editing pass
// with its dependencies between settings, the confirmation and the summary.
#include "format/screens/frmtparm.h"

#include <string>

#include "fields/short_fields.h"
#include "format/screens/format_summary.h"
#include "format/screens/settings_examples.h"
#include "format/screens/settings_texts.h"
#include "screen/keys.h"

namespace vx {
namespace {

constexpr int kValueColumn = 41;
constexpr int kPromptColumn = 61;

std::string TurnoverValue(int turnover) {
  return std::string("Turnover:") + " " + NumberText(turnover);
}

std::string IndentValue(int indent) {
  return std::string("Indent:") + " " + NumberText(indent);
}

std::string PrefixValue(int prefix) {
  return std::string("Prefix: ") + (prefix == 1 ? "Yes" : "No");
}

void ShowCurrentValues(Console& c, bool merged, const FormatSettings& s) {
  int row = 5;
  if (!merged) {
    PutMarked(c, SeparationText(s.SubjectSeparation), row, kValueColumn);
    row = 8;
  }
  const bool unlimited = s.CharsPerLine == kUnlimitedWidth;
  const bool run_in = s.SubheadingStyle == 1;
  const std::string na(kNotApplicable);
  const std::string values[] = {
      CharsText(s.CharsPerLine),
      unlimited ? na : TurnoverValue(s.LineTurnover),
      SpacingText(s.VerticalSpacing),
      InitialsText(s.InitialsStyle),
      DividerName(s.DividerStyle),
      SubheadingStyleText(s.SubheadingStyle),
      run_in ? na : IndentValue(s.SubheadingIndent),
      run_in ? na : PrefixValue(s.SubheadingPrefix),
  };
  for (const std::string& value : values) {
    PutMarked(c, value, row, kValueColumn);
    row += 2;
  }
}

// The editing pass on scratch copies. Returns false when F10 ended a field.
bool EditSettings(Console& c, bool merged, FormatSettings& scratch) {
  ExamplesBox box;
  FieldAnswer a;
  int row = 5;
  if (!merged) {
    a = EditChoiceField(c, row, kPromptColumn, "Four lines/New page", scratch.SubjectSeparation);
    if (a.cancelled) return false;
    scratch.SubjectSeparation = static_cast<std::int16_t>(a.value);
    row = 8;
  }

  a = EditNumberField(c, row, kPromptColumn, std::string("#") + " chars.", 30, 72, true,
                      scratch.CharsPerLine);
  if (a.cancelled) return false;
  scratch.CharsPerLine = static_cast<std::int16_t>(a.value);
  const bool unlimited = scratch.CharsPerLine == kUnlimitedWidth;
  row += 2;

  if (unlimited) {
    PutMarked(c, kNotApplicable, row, kPromptColumn);
  } else {
    ShowExamples(c, box, 1);
    a = EditNumberField(c, row, kPromptColumn, std::string("Turnover:") + " #", 1, 8, false,
                        scratch.LineTurnover);
    if (a.cancelled) return false;
    scratch.LineTurnover = static_cast<std::int16_t>(a.value);
    RestoreExamplesArea(c, box);
  }
  row += 2;

  a = EditChoiceField(c, row, kPromptColumn, "Single/Double/Triple", scratch.VerticalSpacing);
  if (a.cancelled) return false;
  scratch.VerticalSpacing = static_cast<std::int16_t>(a.value);
  row += 2;

  ShowExamples(c, box, 2);
  a = EditChoiceField(c, row, kPromptColumn, "Compact/Separate",
                      scratch.InitialsStyle == 1 ? 2 : 1);
  if (a.cancelled) return false;
  scratch.InitialsStyle = static_cast<std::int16_t>(a.value == 1 ? 2 : 1);
  row += 2;

  ShowExamples(c, box, 3);
  a = EditChoiceField(c, row, kPromptColumn, "Comma/Blankspace", scratch.DividerStyle);
  if (a.cancelled) return false;
  scratch.DividerStyle = static_cast<std::int16_t>(a.value);
  row += 2;

  ShowExamples(c, box, 4);
  a = EditChoiceField(c, row, kPromptColumn, "Aligned/Run-in",
                      scratch.SubheadingStyle == 1 ? 2 : 1);
  if (a.cancelled) return false;
  scratch.SubheadingStyle = static_cast<std::int16_t>(a.value == 2 ? 1 : 0);
  const bool run_in = scratch.SubheadingStyle == 1;
  row += 2;

  if (run_in) {
    PutMarked(c, kNotApplicable, row, kPromptColumn);
  } else {
    const int most = unlimited ? 8 : scratch.LineTurnover;
    if (most == 1) {
      scratch.SubheadingIndent = 1;
      PutMarked(c, std::string("Indent:") + " 1", row, kPromptColumn);
    } else {
      // Enter keeps the current indent even when it lies above the new turnover; the layout
      // takes an indent and a turnover independently, so such an indent is kept as it is.
      ShowExamples(c, box, 1);
      a = EditNumberField(c, row, kPromptColumn, std::string("Indent:") + " #", 1, most, false,
                          scratch.SubheadingIndent);
      if (a.cancelled) return false;
      scratch.SubheadingIndent = static_cast<std::int16_t>(a.value);
    }
  }
  row += 2;

  if (run_in) {
    PutMarked(c, kNotApplicable, row, kPromptColumn);
  } else if (!unlimited && scratch.SubheadingIndent == scratch.LineTurnover) {
    scratch.SubheadingPrefix = 1;
    PutMarked(c, std::string("Prefix:") + " Yes", row, kPromptColumn);
  } else {
    ShowExamples(c, box, 5);
    a = EditChoiceField(c, row, kPromptColumn, "Yes/No", scratch.SubheadingPrefix == 0 ? 2 : 1);
    if (a.cancelled) return false;
    scratch.SubheadingPrefix = static_cast<std::int16_t>(a.value == 2 ? 0 : 1);
  }

  RestoreExamplesArea(c, box);
  return true;
}

}  // namespace

bool EditFormatSettings(Console& c, int file_status, FormatSettings& settings,
                        SubjectBreakState& breaks) {
  const bool merged = file_status == 1;
  FillSettingsLabels(c, merged);
  breaks = BreakStateForFileStatus(file_status);
  const int bottom = merged ? 20 : 23;
  DrawFrame(c, 4, 2, bottom, 79);
  PutLines(c, 5, 4, bottom - 5);
  ShowExitLegend(c);
  ShowCurrentValues(c, merged, settings);

  const FieldAnswer use_current = EditChoiceField(c, 3, 63, "Yes/No", 1);
  if (use_current.cancelled) return true;
  if (use_current.value == 2) {
    FormatSettings scratch = settings;
    if (!EditSettings(c, merged, scratch)) return true;
    ReleaseBottomLine(c);
    if (AskSettingsConfirmed(c) == keys::kF10) return true;
    if (merged) scratch.SubjectSeparation = 1;
    settings = scratch;
  }
  ShowFormatSummary(c, file_status, settings);
  return false;
}

}  // namespace vx
