// The settings screen: the frame with labels and current values, the question, the editing pass
// with its dependencies between settings, the confirmation and the summary.
#include "format/screens/frmtparm.h"

#include <string>

#include "fields/short_fields.h"
#include "format/screens/format_summary.h"
#include "format/screens/settings_examples.h"
#include "format/screens/settings_texts.h"
#include "format/settings_rules.h"
#include "screen/keys.h"

namespace vx {
namespace {

// Current values and the fields that change them share a row, so the old value stays in view at
// column 41 while the new one is entered at column 61.
constexpr int kValueColumn = 41;
constexpr int kPromptColumn = 61;

std::string TurnoverValue(int turnover) {
  return "Turnover: " + NumberText(turnover);
}

std::string IndentValue(int indent) {
  return "Indent: " + NumberText(indent);
}

std::string PrefixValue(SubheadingPrefix prefix) {
  return "Prefix: " + PrefixText(prefix);
}

// Puts one value on every second row, in the order in which EditSettings asks for them; the two
// must keep the same order and rows. Without the separation the eight values stand on rows 5 to
// 19; with it the separation takes row 5 and the others rows 8 to 22.
void ShowCurrentValues(Console& c, int file_status, const FormatSettings& s) {
  int row = 5;
  if (SeparationAsked(file_status)) {
    PutMarked(c, SeparationText(s.SubjectSeparation), row, kValueColumn);
    row = 8;
  }
  const std::string na(kNotApplicable);
  const std::string values[] = {
      CharsText(s.CharsPerLine),
      TurnoverStep(s) == SettingStep::kNotApplicable ? na : TurnoverValue(s.LineTurnover),
      SpacingText(s.VerticalSpacing),
      InitialsText(s.InitialsStyle),
      DividerName(s.DividerStyle),
      SubheadingStyleText(s.SubheadingStyle),
      IndentStep(s) == SettingStep::kNotApplicable ? na : IndentValue(s.SubheadingIndent),
      PrefixStep(s) == SettingStep::kNotApplicable ? na : PrefixValue(s.SubheadingPrefix),
  };
  for (const std::string& value : values) {
    PutMarked(c, value, row, kValueColumn);
    row += 2;
  }
}

// The editing pass on scratch copies, field by field in the order of the screen; which fields
// are asked, forced or not applicable is the settings rules' decision. Returns false when F10
// ended a field.
bool EditSettings(Console& c, int file_status, FormatSettings& scratch) {
  ExamplesBox box;
  FieldAnswer a;
  int row = 5;
  if (SeparationAsked(file_status)) {
    a = EditChoiceField(c, row, kPromptColumn, "Four lines/New page",
                        static_cast<int>(scratch.SubjectSeparation));
    // Leaving early may leave the copy half changed, which does no harm because the caller then
    // drops it.
    if (a.cancelled) return false;
    scratch.SubjectSeparation = static_cast<SubjectSeparation>(a.value);
    // The same jump from row 5 to row 8 as in ShowCurrentValues keeps each field beside its
    // current value.
    row = 8;
  }

  a = EditNumberField(c, row, kPromptColumn, "# chars.", kMinCharsPerLine, kMaxCharsPerLine, true,
                      scratch.CharsPerLine);
  if (a.cancelled) return false;
  scratch.CharsPerLine = static_cast<std::int16_t>(a.value);
  row += 2;

  // The rules are given the scratch copy, not the stored settings, so they see the line length
  // just entered. The fields must therefore be asked in this order. When turnover does not apply,
  // its old number stays in the copy untouched.
  if (TurnoverStep(scratch) == SettingStep::kNotApplicable) {
    PutMarked(c, kNotApplicable, row, kPromptColumn);
  } else {
    ShowExamples(c, box, 1);
    a = EditNumberField(c, row, kPromptColumn, "Turnover: #", 1, kMaxTurnover, false,
                        scratch.LineTurnover);
    if (a.cancelled) return false;
    scratch.LineTurnover = static_cast<std::int16_t>(a.value);
    RestoreExamplesArea(c, box);
  }
  row += 2;

  a = EditChoiceField(c, row, kPromptColumn, "Single/Double/Triple",
                      static_cast<int>(scratch.VerticalSpacing));
  if (a.cancelled) return false;
  // Here the position in the choice is the enum value itself, 1 for the first, so a plain cast is
  // enough in both directions.
  scratch.VerticalSpacing = static_cast<VerticalSpacing>(a.value);
  row += 2;

  // The choice offers Compact first.
  ShowExamples(c, box, 2);
  a = EditChoiceField(c, row, kPromptColumn, "Compact/Separate",
                      scratch.InitialsStyle == InitialsStyle::kSeparate ? 2 : 1);
  if (a.cancelled) return false;
  // Position and enum value are matched by name instead of by a cast, here and in the default
  // above; both must change together if the choice is reordered.
  scratch.InitialsStyle = a.value == 1 ? InitialsStyle::kCompact : InitialsStyle::kSeparate;
  row += 2;

  ShowExamples(c, box, 3);
  a = EditChoiceField(c, row, kPromptColumn, "Comma/Blankspace",
                      static_cast<int>(scratch.DividerStyle));
  if (a.cancelled) return false;
  scratch.DividerStyle = static_cast<DividerStyle>(a.value);
  row += 2;

  ShowExamples(c, box, 4);
  a = EditChoiceField(c, row, kPromptColumn, "Aligned/Run-in",
                      scratch.SubheadingStyle == SubheadingStyle::kRunIn ? 2 : 1);
  if (a.cancelled) return false;
  scratch.SubheadingStyle = a.value == 2 ? SubheadingStyle::kRunIn : SubheadingStyle::kAligned;
  row += 2;

  // A forced indent is written into the copy and shown without waiting for a key; one that does
  // not apply leaves the copy as it was. This comes after the subheading style so that the rule
  // sees the new style.
  switch (IndentStep(scratch)) {
    case SettingStep::kNotApplicable:
      PutMarked(c, kNotApplicable, row, kPromptColumn);
      break;
    case SettingStep::kForced:
      scratch.SubheadingIndent = kForcedIndent;
      PutMarked(c, IndentValue(scratch.SubheadingIndent), row, kPromptColumn);
      break;
    case SettingStep::kAsked:
      // Enter keeps the current indent even when it lies above the limit.
      ShowExamples(c, box, 1);
      // The upper limit is worked out from the copy, so it follows the answers already given in
      // this pass.
      a = EditNumberField(c, row, kPromptColumn, "Indent: #", 1, IndentLimit(scratch), false,
                          scratch.SubheadingIndent);
      if (a.cancelled) return false;
      scratch.SubheadingIndent = static_cast<std::int16_t>(a.value);
      break;
  }
  row += 2;

  // The choice offers Yes first.
  switch (PrefixStep(scratch)) {
    case SettingStep::kNotApplicable:
      PutMarked(c, kNotApplicable, row, kPromptColumn);
      break;
    case SettingStep::kForced:
      scratch.SubheadingPrefix = kForcedPrefix;
      PutMarked(c, PrefixValue(scratch.SubheadingPrefix), row, kPromptColumn);
      break;
    case SettingStep::kAsked:
      ShowExamples(c, box, 5);
      a = EditChoiceField(c, row, kPromptColumn, "Yes/No",
                          scratch.SubheadingPrefix == SubheadingPrefix::kNo ? 2 : 1);
      if (a.cancelled) return false;
      scratch.SubheadingPrefix = a.value == 2 ? SubheadingPrefix::kNo : SubheadingPrefix::kYes;
      break;
  }

  // The examples for initials, divider and subheading style replace one another without a restore
  // in between; this call takes away whichever was shown last.
  RestoreExamplesArea(c, box);
  return true;
}

}  // namespace

// Returns true when the user left with F10 at the first question, in a field or at the
// confirmation, and false once the settings stand and the summary is shown. `settings` changes
// only after a confirmed edit, but `breaks` is set from the file status before anything is asked,
// so it changes even when the user leaves.
bool EditFormatSettings(Console& c, int file_status, FormatSettings& settings,
                        SubjectBreakState& breaks) {
  const bool merged = !SeparationAsked(file_status);
  FillSettingsLabels(c, merged);
  breaks = BreakStateForFileStatus(file_status);
  // The separation needs three more rows, the same three by which the other values move down from
  // row 5 to row 8.
  const int bottom = merged ? 20 : 23;
  DrawFrame(c, 4, 2, bottom, 79);
  // The count is the number of rows inside the frame: 15 for rows 5 to 19, or 18 for rows 5 to 22.
  PutLines(c, 5, 4, bottom - 5);
  ShowExitLegend(c);
  ShowCurrentValues(c, file_status, settings);

  const FieldAnswer use_current = EditChoiceField(c, 3, 63, "Yes/No", 1);
  if (use_current.cancelled) return true;
  // Answering Yes skips the editing, the confirmation and CommitSettings, and goes straight to the
  // summary with the settings unchanged.
  if (use_current.value == 2) {
    FormatSettings scratch = settings;
    if (!EditSettings(c, file_status, scratch)) return true;
    ReleaseBottomLine(c);
    if (AskSettingsConfirmed(c) == keys::kF10) return true;
    // CommitSettings works with the copy, and the caller's settings are replaced in one assignment
    // afterwards, so no earlier exit can leave them partly edited.
    CommitSettings(scratch, file_status);
    settings = scratch;
  }
  ShowFormatSummary(c, file_status, settings);
  return false;
}

}  // namespace vx
