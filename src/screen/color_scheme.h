// The colours and attributes in force, and the two presets.
#pragma once

namespace vx {

enum MonitorKindValue : int {
  kMonochromeAdapter = 1,
  kMonochromeOnColor = -1,
  kFullColor = 0,
};

struct ColorScheme {
  int Foreground = 7;
  int Background = 0;
  unsigned char NormalAttr = 0x07;
  unsigned char HighlightAttr = 0x70;
  unsigned char MarkLeft = 0xDD;
  unsigned char MarkRight = 0xDE;
  int MonitorKind = kMonochromeOnColor;
  bool RetraceWait = false;
};

// White on black: normal 0x07, highlight 0x70, marks 0xDD and 0xDE.
ColorScheme MonochromePreset();
// Black on light grey: normal 0x70, highlight 0x17, blank marks.
ColorScheme ColourPreset();

}  // namespace vx
