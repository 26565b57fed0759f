/*
 * Runs the interactive session as one loop: the menu is painted, a choice of one or two keys is
 * read, and the matching operation is called on the shared ProgramState. Choice 0 swaps the
 * colours and repaints without leaving the inner loop. An aborted operation falls back to the
 * menu, while an interruption deletes the unfinished output and travels on to the caller. Choice 7
 * is the normal way out.
 */
#include "app/main_menu.h"

#include <string>

#include "app/startup.h"
#include "convert/screens/convert_option.h"
#include "dialogs/unfinished_output.h"
#include "format/screens/format_option.h"
#include "merge/screens/merge_option.h"
#include "split/screens/split_option.h"

namespace vx {
namespace {

constexpr int kPromptRow = 14;
constexpr int kPromptCol = 13;
constexpr int kNoticeRow = 16;

// Blanks the prompt's two cells and puts the cursor back on them after the notice, so the next key
// is echoed in the same place. The test for "0 or " must match the one in ReadMenuChoice, or the
// notice would offer a key that is refused.
void InvalidResponse(ProgramState& st, int row, int col) {
  PutText(st, "  ", row, col);
  MoveCursor(st, kNoticeRow, 1, 0);
  std::string text = " Invalid response.  Choose ";
  if (st.scheme.MonitorKind != kFullColor) text += "0 or ";
  text += "7 - 11 ";
  ShowNotice(st, text);
  MoveCursor(st, row, col, 1);
  Beep(st);
}

}  // namespace

void DrawMainMenu(ProgramState& st) {
  st.PrintFileMode = false;
  st.CurrentOption = -1;
  ClearWorkArea(st, "VELLUMAX Professional 8.02", -1);
  ReleaseBottomLine(st);
  PutText(st, "SCRIVO - Part II", 3, CenterColumn("SCRIVO - Part II"));
  PutText(st, "Choose one of the following:", 5, 13);
  if (st.scheme.MonitorKind != kFullColor) {
    // The line names the scheme that 0 switches to, not the one in use: a foreground of 7 offers
    // "Black on white".
    st.LineTable[1] = st.scheme.Foreground == 7 ? " 0 = Black on white" : " 0 = White on black";
  }
  st.LineTable[2] = " 7 = Exit to DOS";
  st.LineTable[3] = " 8 = Merge two sorted .IND files";
  st.LineTable[4] = " 9 = Format an oversized .IND file for printing";
  st.LineTable[5] = "10 = Split an oversized .IND file";
  st.LineTable[6] = "11 = Convert old .IND file to current format";
  PutLines(st, 7, 21, 6);
}

int ReadMenuChoice(ProgramState& st) {
  for (;;) {
    MoveCursor(st, kPromptRow, kPromptCol, 1);
    PrintText(st, "Choice: ");
    const int row = CursorRow(st);
    const int col = CursorColumn(st);
    bool second = false;
    while (!second) {
      // Drops keys typed ahead of the first digit. The second digit is read without a flush, so a
      // quickly typed 10 keeps its 0.
      FlushKeyboard(st);
      std::string key = WaitKey(st);
      if (key == "0" && st.scheme.MonitorKind != kFullColor) {
        MoveCursor(st, kKeep, kKeep, 0);
        return 0;
      }
      if (key == "7" || key == "8" || key == "9") {
        MoveCursor(st, kKeep, kKeep, 0);
        return key[0] - '0';
      }
      if (key == "1") {
        PutText(st, std::string(78, ' '), kNoticeRow, 1);
        MoveCursor(st, row, col);
        PrintText(st, "1");
        second = true;
      } else {
        InvalidResponse(st, row, col);
      }
    }
    std::string key = WaitKey(st);
    if (key == "0" || key == "1") {
      MoveCursor(st, kKeep, kKeep, 0);
      return key == "0" ? 10 : 11;
    }
    // A wrong second digit discards the leading 1 as well: the outer loop prints the prompt again
    // and waits for a first digit.
    InvalidResponse(st, row, col);
  }
}

void RunMenuLoop(ProgramState& st) {
  bool clear_tables = false;
  for (;;) {
    try {
      // Skipped on the first pass only. Later passes clear the tables whether the operation
      // returned or threw MenuAbort.
      if (clear_tables) st.ClearOperationTables();
      clear_tables = true;
      int choice;
      for (;;) {
        DrawMainMenu(st);
        FlushKeyboard(st);
        choice = ReadMenuChoice(st);
        if (choice != 0) break;
        ToggleColorScheme(st);
      }
      switch (choice) {
        case 7:
          ClearScreen(st);
          MoveCursor(st, 1, 1, 1);
          return;
        case 8:
          RunMergeOption(st);
          break;
        case 9:
          RunFormatOption(st);
          break;
        case 10:
          RunSplitOption(st);
          break;
        case 11:
          RunConversionOption(st);
          break;
      }
    } catch (const MenuAbort&) {
      // "Re-initializing ..." is on the screen; the menu comes back with its tables cleared.
    } catch (const Interrupted&) {
      // A signal ends the program: an output left half-written goes before the terminal is given
      // back. The option's files are closed by now.
      DeleteUnfinishedOutput(st);
      throw;
    }
  }
}

}  // namespace vx
