/*
 * Builds the two presets: monochrome is ColorScheme's own defaults, colour replaces every field
 * except RetraceWait.
 */
#include "screen/color_scheme.h"

namespace vx {

ColorScheme MonochromePreset() {
  return ColorScheme{};
}

ColorScheme ColourPreset() {
  ColorScheme s;
  s.Foreground = 0;
  s.Background = 7;
  s.NormalAttr = 0x70;
  s.HighlightAttr = 0x17;
  s.MarkLeft = ' ';
  s.MarkRight = ' ';
  s.MonitorKind = kFullColor;
  return s;
}

}  // namespace vx
