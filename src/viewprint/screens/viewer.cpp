// The print-file viewer.
#include "viewprint/screens/viewer.h"

#include "dialogs/error_trap.h"
#include "files/drives.h"
#include "screen/keys.h"
#include "viewprint/view_lines.h"

namespace vx {
namespace {

constexpr int kLegendRow = 25;
constexpr int kScreenLines = 23;  // lines of the file on one screen
constexpr int kBufferLines = 24;  // line 24 stays blank
constexpr std::string_view kReadingLegend = "Reading file ... \xB3";
constexpr std::string_view kPgUpLegend = "PgUp = Previous screen";
constexpr std::string_view kPgDnLegend = "\xB3 PgDn = Next 21 lines \xB3 F10 = Exit  ";
constexpr int kReadingColumn = 2;
constexpr int kPgUpColumn = 21;
constexpr int kPgDnColumn = 44;
constexpr int kPgDnTextColumn = 46;

struct Viewer {
  int LinesInBuffer = 0;
  int ScreensShown = 0;
  int ViewMode = 0;  // 0 before the first screen, 1 current screen shown, -1 previous shown
  bool EndReached = false;
};

const std::string kBlankLine(kViewWidth, ' ');

bool IsPgUp(const std::string& key) {
  return key == keys::kPgUp || key == "9";
}

bool IsPgDn(const std::string& key) {
  return key == keys::kPgDn || key == "3";
}

void ShowCurrent(ProgramState& st, Viewer& v) {
  if (v.ScreensShown > 1) PutHighlight(st, kPgUpLegend, kLegendRow, kPgUpColumn);
  if (v.EndReached) PutHighlight(st, std::string(20, ' '), kLegendRow, kPgDnTextColumn);
  for (int i = 1; i <= kBufferLines; ++i) PutText(st, st.LineTable[i], i, 1);
  v.ViewMode = 1;
}

void ShowPrevious(ProgramState& st, Viewer& v) {
  PutHighlight(st, std::string(kPgUpLegend.size(), ' '), kLegendRow, kPgUpColumn);
  RestoreScreenRect(st, st.save_buffer, 1, 1, kBufferLines, kViewWidth);
  v.ViewMode = -1;
  PutHighlight(st, kPgDnLegend, kLegendRow, kPgDnColumn);
}

// Reads the next screen into the buffer. False when F10 stopped the reading.
bool ReadScreen(ProgramState& st, Viewer& v, ByteReader& in) {
  if (v.ScreensShown > 0) {
    SaveScreenRect(st, st.save_buffer, 1, 1, kBufferLines, kViewWidth);
    st.LineTable[1] = st.LineTable[kScreenLines - 1];
    st.LineTable[2] = st.LineTable[kScreenLines];
    for (int i = 3; i <= kBufferLines; ++i) st.LineTable[i] = kBlankLine;
    v.LinesInBuffer = 2;
  }
  if (!v.EndReached) {
    PutHighlight(st, kPgDnLegend, kLegendRow, kPgDnColumn);
    PutHighlight(st, kReadingLegend, kLegendRow, kReadingColumn);
  }
  std::string line;
  do {
    if (!ReadViewLine(in, line)) {
      line = EndMarkerLine();
      v.EndReached = true;
    }
    if (st.backend->PollKey(st.screen) == keys::kF10) return false;
    st.LineTable[++v.LinesInBuffer] = ViewBufferLine(line);
  } while (v.LinesInBuffer < kScreenLines && !v.EndReached);
  PutHighlight(st, std::string(16, ' '), kLegendRow, kReadingColumn);
  ++v.ScreensShown;
  ShowCurrent(st, v);
  return true;
}

// One run of the viewer from the top of the file, until F10. `shown` tells whether a screen was
// shown in this run.
void RunViewer(ProgramState& st, const std::string& dos_path, bool& shown) {
  for (int i = 1; i <= kBufferLines; ++i) st.LineTable[i] = kBlankLine;
  ClearScreen(st);
  PutHighlight(st, kBlankLine, kLegendRow, 1);
  ByteReader in = OpenForReading(st.drives, dos_path);
  Viewer v;
  if (!ReadScreen(st, v, in)) return;
  shown = true;
  for (;;) {
    const std::string key = st.backend->WaitKey(st.screen);
    if (key == keys::kF10) return;
    if (IsPgUp(key)) {
      if (v.ScreensShown > 1 && v.ViewMode != -1) ShowPrevious(st, v);
    } else if (IsPgDn(key)) {
      if (v.ViewMode == -1) {
        ShowCurrent(st, v);
      } else if (!v.EndReached && !ReadScreen(st, v, in)) {
        return;
      }
    }
  }
}

}  // namespace

void ViewPrintFile(ProgramState& st, const std::string& dos_path) {
  for (;;) {
    bool shown = false;
    try {
      RunViewer(st, dos_path, shown);
      break;
    } catch (const Failure& f) {
      ClearBottomLine(st);
      st.ErrorFile = f.path;
      ReportFailure(st, f);
      // Starting again could only fail the same way before the user had a screen to leave from.
      if (!shown) break;
    }
  }
  for (int i = 1; i <= kBufferLines + 1; ++i) st.LineTable[i].clear();
  ClearScreen(st);
}

}  // namespace vx
