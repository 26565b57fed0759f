// The dependencies between the format settings.
#include "format/settings_rules.h"

#include "indexfile/file_header.h"

namespace vx {
namespace {

// Decides from the answers given so far whether a setting is asked, forced or not applicable, and
// which indents are possible. Width and subheading style steer the later steps, so they must be
// stored in the settings before those steps are queried.
bool Unlimited(const FormatSettings& s) {
  return s.CharsPerLine == kUnlimitedWidth;
}

bool RunIn(const FormatSettings& s) {
  return s.SubheadingStyle == SubheadingStyle::kRunIn;
}

}  // namespace

bool SeparationAsked(int file_status) {
  return file_status != kStatusSortedMerged;
}

SettingStep TurnoverStep(const FormatSettings& s) {
  return Unlimited(s) ? SettingStep::kNotApplicable : SettingStep::kAsked;
}

int IndentLimit(const FormatSettings& s) {
  return Unlimited(s) ? kMaxIndent : s.LineTurnover;
}

SettingStep IndentStep(const FormatSettings& s) {
  if (RunIn(s)) return SettingStep::kNotApplicable;
  return IndentLimit(s) == 1 ? SettingStep::kForced : SettingStep::kAsked;
}

// With a limited width, turnover 3 and a current indent of 5, an answer of 4 is refused but 5 is
// accepted.
bool IndentAnswerPossible(const FormatSettings& s, int indent) {
  return (indent >= 1 && indent <= IndentLimit(s)) || indent == s.SubheadingIndent;
}

SettingStep PrefixStep(const FormatSettings& s) {
  if (RunIn(s)) return SettingStep::kNotApplicable;
  // Turnover 1 forces indent 1, and once that is stored this test forces the prefix too.
  if (!Unlimited(s) && s.SubheadingIndent == s.LineTurnover) return SettingStep::kForced;
  return SettingStep::kAsked;
}

void CommitSettings(FormatSettings& s, int file_status) {
  if (file_status == kStatusSortedMerged) s.SubjectSeparation = SubjectSeparation::kFourLines;
}

}  // namespace vx
