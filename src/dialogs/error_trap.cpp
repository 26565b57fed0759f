#include "dialogs/error_trap.h"

#include "files/drives.h"
#include "messages/error_messages.h"

namespace vx {

void ReportError(ProgramState& st) {
  st.AbortAfterReport = false;
  const int code = st.ErrorCode;
  // The half-written output goes, and only that: never a device, a link or a file put there since.
  if (code == 61 && st.ErrorFileWritten)
    DeleteWrittenFile(st.drives, st.ErrorFile, *st.ErrorFileWritten);
  st.ErrorFileWritten.reset();
  // The report closes the files, and a file left by it stays: a later signal deletes nothing.
  st.UnfinishedOutput.reset();
  auto [line1, line2] = ErrorMessage(code, st.ErrorFile);
  static const int kKnown[] = {25, 27, 53, 61, 67, 70, 71, 72, 75, 76, 200, 201, 203, 205, 206, 207,
                               208, 210, 211, 212, 219, 220, 221,
                               // the split's own (option 10)
                               213, 214};
  bool known = false;
  for (int k : kKnown) known = known || k == code;
  if (code == 219 || !known) st.AbortAfterReport = true;

  const int row = CursorRow(st);
  const int col = CursorColumn(st);
  const bool visible = st.screen.cursor_visible;
  SaveScreenRect(st, st.save_buffer, 20, 1, 25, 80);
  SetScrollRegion(st, 20, 25);
  ClearScrollRegion(st);
  SetScrollRegion(st, 1, 24);
  DrawFrame(st, 21, 1, 25, 80);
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
  // The file named is always the failure's own: a stale name must never reach the deletion of 61.
  st.ErrorFile = failure.path;
  st.ErrorFileWritten = failure.written;
  ReportError(st);
}

}  // namespace vx
