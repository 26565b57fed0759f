// Labels and value texts of the settings screen.
#include "format/screens/settings_texts.h"

#include "format/format_settings.h"
#include "indexfile/text_ops.h"

namespace vx {

void FillSettingsLabels(Console& c, bool merged) {
  const std::string lines[18] = {
      "Four lines precede subjects /",
      "New page for subjects",
      "",
      "No. of chars/line (0 [=\xEC] or 30-72)",
      "",
      "Line turnover (1-8 spaces)",
      "",
      "Vert. spacing (Single/Double/Triple)",
      "",
      "Initials (Compact/Separate)",
      "",
      "Divider (Comma/Blankspace)",
      "",
      "Subheading style (Aligned/Run-in)",
      "",
      "Subheading indent (\xF3 turnover)",
      "",
      "Subheading prefix [\"-\"] (Yes/No)",
  };
  const int skip = merged ? 3 : 0;
  for (int i = 1; i <= 18; ++i) c.LineTable[i] = i + skip <= 18 ? lines[i + skip - 1] : "";
}

std::string SeparationText(SubjectSeparation separation) {
  return separation == SubjectSeparation::kFourLines ? "Four lines precede subjects /"
                                                     : "New page for subjects";
}

std::string CharsText(int chars) {
  return chars == kUnlimitedWidth ? "Unlimited" : NumberText(chars) + " chars.";
}

// Each word has six letters, so the enum value picks a slice: 2 gives position 6 and "Double". The
// value must not be 0, because position -6 becomes a huge size_t and substr throws.
std::string SpacingText(VerticalSpacing spacing) {
  const int at = 6 * static_cast<int>(spacing) - 6;
  return std::string("SingleDoubleTriple").substr(static_cast<std::size_t>(at), 6);
}

// Whatever is not kSeparate reads as "Compact"; the two-way texts below fall back to their second
// word in the same manner.
std::string InitialsText(InitialsStyle initials) {
  return initials == InitialsStyle::kSeparate ? "Separate" : "Compact";
}

std::string DividerName(DividerStyle divider) {
  return divider == DividerStyle::kComma ? "Comma" : "Blankspace";
}

std::string SubheadingStyleText(SubheadingStyle style) {
  return style == SubheadingStyle::kRunIn ? "Run-in" : "Aligned";
}

std::string PrefixText(SubheadingPrefix prefix) {
  return prefix == SubheadingPrefix::kYes ? "Yes" : "No";
}

}  // namespace vx
