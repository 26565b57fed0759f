/*
 * Shows an error in a box over the bottom rows of the screen, waits for the user and puts the rows
 * back. A caught Failure enters through ReportFailure, which stores its code and path in the
 * ProgramState; ReportError takes them from there. AbortAfterReport is set afresh by each report
 * and decides whether AbortToMenu is called.
 */
#include "shell/error_trap.h"

#include "platform/drives.h"

namespace vx {

std::pair<std::string, std::string> ErrorMessage(int code, const std::string& file) {
  switch (code) {
    case 25:
    case 27:
      return {"Printer not ready.", ""};
    case 53:
      return {"File " + file + " not found", ""};
    case 61:
      return {"Insufficient disk space for " + file, "Replace with another disk."};
    case 67:
      return {"Drive not available; or too many files; or", "invalid filename entered."};
    case 70:
      return {"Disk write-protected.", ""};
    case 71:
      return {"Disk not ready", ""};
    case 72:
      return {"Disk Media Error", ""};
    case 75:
      return {"Drive:\\path is invalid.", ""};
    case 76:
      return {"Path not found.", ""};
    case 200:
      return {"Input file is not an old .IND file.", ""};
    case 201:
    case 221:
      return {"Output file cannot have same name as input file.", ""};
    case 203:
      return {"File not found.", ""};
    case 205:
      return {"Too many periods in filename.", ""};
    case 206:
      return {"Print file must bear extension .PRT", ""};
    case 207:
      return {"Input file must bear extension .IND", ""};
    case 208:
      return {"Invalid filename", ""};
    case 210:
      return {"File header (TOC) has been corrupted.  Use your word processor",
              "to correct the header.  Consult the Manual for further directions."};
    case 211:
      return {"Old version of .IND file.  It must be run through Option 11 in VELLUMAX",
              "and Option 4 in SCRIVO."};
    case 212:
      return {"File is empty or unsorted.  It cannot be formatted.", "Use Option 4 in SCRIVO."};
    case 219:
      return {"Excess number of page citations on input record.  Output",
              "file is incomplete.  Cannot continue."};
    case 220:
      return {"File cannot be merged with itself.", ""};
    default:
      return {"Error code: " + std::to_string(code), ""};
  }
}

void ReportError(ProgramState& st) {
  st.AbortAfterReport = false;
  const int code = st.ErrorCode;
  // The incomplete output file is deleted before the message appears. A Failure from the deletion
  // is swallowed so that the full disk is still what gets reported.
  if (code == 61 && !st.ErrorFile.empty()) {
    try {
      DeleteDosFile(st.drives, st.ErrorFile);
    } catch (const Failure&) {
      // the half-written file may already be gone
    }
  }
  auto [line1, line2] = ErrorMessage(code, st.ErrorFile);
  // These codes must match the cases of ErrorMessage: one added only there would show its text and
  // still abort.
  static const int kKnown[] = {25,  27,  53,  61,  67,  70,  71,  72,  75,  76,  200, 201,
                               203, 205, 206, 207, 208, 210, 211, 212, 219, 220, 221};
  bool known = false;
  for (int k : kKnown) known = known || k == code;
  // 219 has a text of its own but aborts all the same. An unlisted code such as 5 shows "Error
  // code: 5" and aborts.
  if (code == 219 || !known) st.AbortAfterReport = true;

  // Cursor position and visibility are taken before drawing, because the box moves the cursor.
  const int row = CursorRow(st);
  const int col = CursorColumn(st);
  const bool visible = st.screen.cursor_visible;
  SaveScreenRect(st, st.save_buffer, 20, 1, 25, 80);
  // The region is narrowed so that the clearing stays within the six rows just saved.
  SetScrollRegion(st, 20, 25);
  ClearScrollRegion(st);
  SetScrollRegion(st, 1, 24);
  DrawFrame(st, 21, 1, 25, 80);
  // Nine characters from column 36 to 44, centred on column 40 of the frame's top edge.
  PutText(st, "\xB4 Error \xC3", 21, 36);
  MoveCursor(st, 22, 3);
  PrintText(st, line1);
  MoveCursor(st, 23, 3);
  PrintText(st, line2);
  Beep(st);
  MoveCursor(st, 24, 1);
  WaitForSpaceBar(st);
  RestoreScreenRect(st, st.save_buffer, 20, 1, 25, 80);
  if (st.AbortAfterReport) AbortToMenu(st);
  MoveCursor(st, row, col, visible ? 1 : 0);
}

void ReportFailure(ProgramState& st, const Failure& failure) {
  st.ErrorCode = failure.code;
  // A failure without a path leaves the file name already in the state, which the message may then
  // use.
  if (!failure.path.empty()) st.ErrorFile = failure.path;
  ReportError(st);
}

}  // namespace vx
