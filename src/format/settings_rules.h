// The rules that tie the format settings together, in the order the settings screen asks for
// them: which settings are asked, which are set without a question, and which answers a field
// can give. The settings screen and `vellumax format` both follow them, so that the command
// gives what the screen gives.
#pragma once

#include <cstdint>

#include "format/format_settings.h"

namespace vx {

// The ranges the number fields take. The chars/line field also takes 0, for kUnlimitedWidth.
inline constexpr int kMinCharsPerLine = 30;
inline constexpr int kMaxCharsPerLine = 72;
inline constexpr int kMaxTurnover = 8;
// The indent limit with an unlimited width, where no turnover bounds it.
inline constexpr int kMaxIndent = 8;

// How the settings screen treats one setting, given the answers before it.
enum class SettingStep {
  kAsked,          // its field is asked
  kForced,         // it is set without a question and its value is shown
  kNotApplicable,  // it is not asked, shows "(not applicable)" and keeps its value
};

// Whether the separation is asked: for a Names/Subjects index only (file status 2).
bool SeparationAsked(int file_status);

// The turnover: not applicable with an unlimited width, else asked.
SettingStep TurnoverStep(const FormatSettings& s);

// The highest indent the indent field takes: kMaxIndent with an unlimited width, else the
// turnover.
int IndentLimit(const FormatSettings& s);

// The indent: not applicable for run-in subheadings; kForcedIndent without a question when the
// indent limit is 1; else asked.
SettingStep IndentStep(const FormatSettings& s);
inline constexpr std::int16_t kForcedIndent = 1;

// Whether the indent field can give `indent`, when `s` holds the answers before it and the
// current indent: a typed indent lies in 1..IndentLimit, and Enter keeps the current indent even
// when it lies above the limit (the layout takes an indent and a turnover independently, so such
// an indent is kept as it is).
bool IndentAnswerPossible(const FormatSettings& s, int indent);

// The prefix: not applicable for run-in subheadings; kForcedPrefix without a question when the
// width is limited and the indent equals the turnover; else asked.
SettingStep PrefixStep(const FormatSettings& s);
inline constexpr SubheadingPrefix kForcedPrefix = SubheadingPrefix::kYes;

// What the settings screen commits besides the answers: a Merged index (file status 1) has no
// subjects break, and its separation is committed as four lines whatever it held.
void CommitSettings(FormatSettings& s, int file_status);

}  // namespace vx
