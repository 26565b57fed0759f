// The examples box of the settings screen.
#include "format/screens/settings_examples.h"

namespace vx {
namespace {

// Draws a framed box of sample index lines over rows 4 to 14 and columns 2 to 39, and can put back
// what it covered. ShowExamples takes its seven lines from the fixed table behind ExampleGroup.
// The caller's ExamplesBox remembers whether c.save_buffer holds the covered area, and
// RestoreExamplesArea relies on that flag.
constexpr int kTop = 4, kLeft = 2, kBottom = 14, kRight = 39;

}  // namespace

const std::array<std::string, 7>& ExampleGroup(int group) {
  static const std::array<std::string, 7> kGroups[5] = {
      {"   geometry, 6, 12, 23-9, 52 n6,", "           112, 140-3",
       "       analytic, 90, 200, 321,", "           356, 370", "       Riemannian, 67, 402",
       " \x1A\xDE        \xDD\x1B line turnover", " \x1A\xDE    \xDD\x1B subheading indent"},
      {"  Compact initials:", "     Bach, C.P.E.", "",
       "  Separate initials:", "     Bach, C. P. E.", "", ""},
      {"  Comma as divider:", "      logic, 23, 55", "",
       "  Blankspace as divider:", "      logic 23, 55", "", ""},
      {"  Aligned:", "    geometry, 6, 12", "       analytic, 90, 200",
       "       Riemannian, 67, 402", "  Run-in:", "    geometry, 6, 12; analytic, 90,",
       "       200; Riemannian, 67, 402"},
      {"  Prefix No:", "    geometry, 6, 12", "       analytic, 90, 200", "",
       "  Prefix Yes:", "    geometry, 6, 12", "    -  analytic, 90, 200"},
  };
  // The caller must pass 1 to 5, as the index is not checked.
  return kGroups[group - 1];
}

void ShowExamples(Console& c, ExamplesBox& box, int group) {
  // A second save would store the box itself in place of what lies under it.
  if (!box.saved) {
    SaveScreenRect(c, c.save_buffer, kTop, kLeft, kBottom, kRight);
    box.saved = true;
  }
  DrawFrame(c, kTop, kLeft, kBottom, kRight);
  PutText(c, "\xD2", kTop, kRight);
  PutText(c, "\xC7", kBottom, kLeft);
  std::string heading = "Examples -";
  // The 10 characters are padded to 35, which fills columns 4 to 38, right up to the frame at 39.
  heading.append(static_cast<std::size_t>(38 - 4 + 1) - heading.size(), ' ');
  PutText(c, heading, 5, 4);
  ScrollRect(c, 6, 3, 13, 38, 0);
  const auto& lines = ExampleGroup(group);
  for (int i = 0; i < 7; ++i) PutText(c, lines[static_cast<std::size_t>(i)], 7 + i, 4);
}

void RestoreExamplesArea(Console& c, const ExamplesBox& box) {
  if (box.saved) RestoreScreenRect(c, c.save_buffer, kTop, kLeft, kBottom, kRight);
}

}  // namespace vx
