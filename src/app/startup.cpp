/*
 * Settles the display before the menu appears: words from the command line pick a scheme, the
 * display's abilities limit it, and the user is asked only when a colour display comes with no
 * such word. The result lives in st.scheme, which the menu later reads and toggles. StartUp fixes
 * the order, since the console colours come from the chosen scheme and the menu loop needs both.
 */
#include "app/startup.h"

#include <string>

#include "app/main_menu.h"
#include "indexfile/sort_key.h"

namespace vx {

void ToggleColorScheme(ProgramState& st) {
  ColorScheme& s = st.scheme;
  std::swap(s.Foreground, s.Background);
  std::swap(s.NormalAttr, s.HighlightAttr);
  SetConsoleColors(st, s.Foreground, s.Background);
}

int AskMonitorType(ProgramState& st) {
  ClearScreen(st);
  MoveCursor(st, 10, 20, 0);
  PrintText(st, "This is a (choose one):");
  MoveCursor(st, 11, 25);
  PrintText(st, "F = Full-color monitor");
  MoveCursor(st, 12, 25);
  PrintText(st, "M = Monochrome monitor");
  for (;;) {
    std::string key = WaitKey(st);
    // Keys reported as anything but one character are ignored, and the question waits on.
    if (key.size() != 1) continue;
    char c = key[0];
    if (c == 'f' || c == 'F') return 2;
    if (c == 'm' || c == 'M') return 0;
  }
}

void ChooseColorScheme(ProgramState& st) {
  std::string tail = st.options.words;
  tail.erase(0, tail.find_first_not_of(' ') == std::string::npos ? tail.size()
                                                                 : tail.find_first_not_of(' '));
  for (char& c : tail)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  // The words are found anywhere in the text and the first test wins, so "black white" gives W.
  char wish = 0;
  if (tail.find("WHITE") != std::string::npos) {
    wish = 'W';
  } else if (tail.find("BLACK") != std::string::npos) {
    wish = 'B';
  } else if (tail.find("RGB") != std::string::npos || tail.find("COLOR") != std::string::npos) {
    wish = 'C';
  }

  if (!st.backend->HasColor()) {
    st.scheme = MonochromePreset();
    st.scheme.MonitorKind = kMonochromeAdapter;
    st.scheme.RetraceWait = false;
    // Without colour, a wish for C or no wish at all keeps the preset as it is; only B swaps it.
    if (wish == 'B') ToggleColorScheme(st);
  } else {
    if (wish == 0) wish = AskMonitorType(st) == 2 ? 'C' : 'W';
    if (wish == 'C') {
      st.scheme = ColourPreset();
      SetBlinking(st, false);
    } else {
      st.scheme = MonochromePreset();
      st.scheme.MonitorKind = kMonochromeOnColor;
      if (wish == 'B') ToggleColorScheme(st);
    }
    st.scheme.RetraceWait = true;
  }
  if (st.scheme.MonitorKind == kMonochromeAdapter) {
    SetCursorShape(st, 12, 13);
  } else {
    SetCursorShape(st, 6, 7);
  }
}

void StartUp(ProgramState& st) {
  st.FoldTable = BuildFoldTable();
  MoveCursor(st, 1, 1, 0);
  ChooseColorScheme(st);
  SetConsoleColors(st, st.scheme.Foreground, st.scheme.Background);
  RunMenuLoop(st);
}

}  // namespace vx
