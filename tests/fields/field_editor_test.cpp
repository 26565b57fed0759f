// The line field editor driven by key scripts: the text it returns, and the field on the screen.
#include "fields/field_editor.h"

#include <vector>

#include "support/key_script.h"
#include "support/screen_test.h"

namespace vx::test {
namespace {

using keys::kBackspace;
using keys::kCtrlLeft;
using keys::kCtrlRight;
using keys::kDel;
using keys::kDown;
using keys::kEnd;
using keys::kEnter;
using keys::kEsc;
using keys::kF10;
using keys::kHome;
using keys::kIns;
using keys::kLeft;
using keys::kPgDn;
using keys::kPgUp;
using keys::kRight;
using keys::kUp;

// Drives the one-line field editor with scripted keys and checks both the result it returns and
// the cells it paints. Edit queues the keys, places the cursor and runs the editor, which returns
// on Enter or F10, so a script needs one of them. With `backend.record` on, a screen is kept for
// each wait for a key: `seen.at(0)` is the field before the first key and `seen.at(n)` the field
// after n keys. What is left after the edit is read from the live screen instead.
constexpr int kRow = 10;

class FieldEditorTest : public ScreenTest {
 protected:
  // Edits on row 10; the script ends with Enter unless it ends with F10.
  EditResult Edit(std::string_view initial, int max, const std::vector<std::string>& script,
                  int monitor_kind = kMonochromeOnColor) {
    ScriptAll(backend, script);
    // The field is drawn from the cursor: the opening triangle lands in column 1, so character n
    // of the text stands in column n + 1.
    MoveCursor(st, kRow, 1);
    return EditField(st, initial, max, monitor_kind);
  }
};

struct TextCase {
  const char* what;
  const char* initial;
  int max;
  std::vector<std::string> keys;
  const char* expected;
};

// An edit opens in insert mode with the cursor just past the last character, which is why a lone
// Backspace turns AB into A and a lone Del does nothing. In the cases with several jumps, each
// jump is followed by a letter that marks where it landed: Ctrl+Left then X gives XAB, and End,
// PgUp, Y gives YXAB.
TEST_F(FieldEditorTest, KeysEditTheText) {
  const std::vector<TextCase> cases = {
      {"blank and slash are turned", "", 12, {"a b/c"}, "A_B\\C"},
      {"small letters are upper-cased", "", 12, {"mybook"}, "MYBOOK"},
      {"a short field refuses . \\ : and a slash", "", 8, {".\\:/a"}, "A"},
      {"a field of 9 takes . \\ : and a slash", "", 9, {".\\:/"}, ".\\:\\"},
      {"the DOS punctuation and the at sign",
       "",
       30,
       {"1234567890(){}#$%&!-_`'~@"},
       "1234567890(){}#$%&!-_`'~@"},
      {"other characters are refused", "", 30, {"[],+=;*?<>|\"^\x01\x7F\xE9\xFF", "z"}, "Z"},
      {"an initial text is cut", "ABCDEFGHIJ", 8, {}, "ABCDEFGH"},
      {"insert in a full field is ignored", "ABCD", 4, {kHome, "X"}, "ABCD"},
      {"insert before the cursor", "AB", 6, {kLeft, "X"}, "AXB"},
      {"overwrite in a full field", "ABCD", 4, {kHome, kIns, "XY"}, "XYCD"},
      {"overwrite at the end of a full field", "ABCD", 4, {kIns, "X"}, "ABCD"},
      {"overwrite appends up to the maximum", "AB", 4, {kIns, "XYZ"}, "ABXY"},
      {"Ins twice is insert again", "AB", 6, {kHome, kIns, kIns, "X"}, "XAB"},
      {"Backspace at position 1 removes nothing", "AB", 6, {kHome, kBackspace}, "AB"},
      {"Backspace at the end removes the last character", "AB", 6, {kBackspace}, "A"},
      {"Backspace removes left of the cursor", "ABC", 6, {kLeft, kBackspace}, "AC"},
      {"Del at the end does nothing", "AB", 6, {kDel}, "AB"},
      {"Del removes at the cursor", "ABC", 6, {kHome, kDel}, "BC"},
      {"Left stops at position 1", "AB", 6, {kHome, kLeft, "X"}, "XAB"},
      {"Right stops one past the last character",
       "AB",
       6,
       {kHome, kRight, kRight, kRight, kRight, "X"},
       "ABX"},
      {"Ctrl+Left and PgUp go to the start", "AB", 6, {kCtrlLeft, "X", kEnd, kPgUp, "Y"}, "YXAB"},
      {"End, Ctrl+Right and PgDn go past the end",
       "AB",
       9,
       {kHome, kEnd, "X", kHome, kCtrlRight, "Y", kHome, kPgDn, "Z"},
       "ABXYZ"},
      {"Esc erases and the edit goes on", "ABC", 6, {kEsc, "D"}, "D"},
      {"Esc then Enter gives an empty text", "ABC", 6, {kEsc}, ""},
      {"unlisted extended keys are ignored",
       "AB",
       6,
       {kUp, kDown, keys::Extended(0x3B), "X"},
       "ABX"},
  };
  for (const TextCase& tc : cases) {
    SCOPED_TRACE(tc.what);
    std::vector<std::string> script = tc.keys;
    // Added here so that the table lists only the keys under test; even a case with no keys needs
    // it to end the edit.
    script.push_back(kEnter);
    EditResult r = Edit(tc.initial, tc.max, script);
    EXPECT_EQ(r.text, tc.expected);
    EXPECT_FALSE(r.cancelled);
  }
}

TEST_F(FieldEditorTest, F10CancelsWithAnEmptyTextWithoutLeavingForTheMenu) {
  EditResult r;
  ShowExitLegend(st);  // the caller's legend is armed; the field still only reports F10
  // Run is false because the edit returned by itself. The keys after F10 are left unread, and the
  // erased field shows none of them.
  EXPECT_FALSE(Run([&] { r = Edit("AB", 12, {"CD", kF10, "EF", kEnter}); }));
  EXPECT_EQ(r.text, "");
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(Text(kRow, 1, 14), "►■■■■■■■■■■■■◄");
  EXPECT_EQ(Attr(kRow, 2), 0x70);
}

TEST_F(FieldEditorTest, FieldAndLegendsWhileEditing) {
  // Fills the row with a foreign letter and colour, so that the cells the field paints can be told
  // from those it leaves alone.
  PutAttr(st, std::string(80, 'x'), kRow, 1, 0x1E);
  backend.record = true;
  bool armed_while_waiting = false;
  // Has to be sampled during the wait: the exit key is disarmed again by the time Edit returns.
  backend.on_wait = [&](const ScreenModel&) { armed_while_waiting = st.ExitArmed; };
  Edit("AB", 12, {kEnter});

  const ScreenModel& s = backend.seen.at(0);
  // The field takes 14 cells, two triangles around 12 positions. The editor blanks the next 65, up
  // to column 79, and the x in column 80 survives.
  EXPECT_EQ(RowUtf8(s, kRow), "►AB■■■■■■■■■■◄" + std::string(65, ' ') + "x");
  EXPECT_EQ(s.At(kRow, 1).attr, 0x07);
  EXPECT_EQ(s.At(kRow, 2).attr, 0x07);
  EXPECT_EQ(s.At(kRow, 3).attr, 0x07);
  EXPECT_EQ(s.At(kRow, 4).attr, 0x70);  // the cursor, in insert mode a highlighted cell
  for (int col = 5; col <= 79; ++col) EXPECT_EQ(s.At(kRow, col).attr, 0x07) << col;
  EXPECT_EQ(s.At(kRow, 80).attr, 0x1E);  // column 80 is not the field's
  EXPECT_FALSE(s.cursor_visible);
  EXPECT_EQ(RowUtf8(s, 25),
            std::string(47, ' ') + "│ F8:Help │" + std::string(11, ' ') + "│ F10:Exit");
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(s.At(25, col).attr, 0x70) << col;
  EXPECT_TRUE(armed_while_waiting);

  // At the end the field stays and the bottom line is a blank bar again.
  EXPECT_EQ(Text(kRow, 1, 14), "►AB■■■■■■■■■■◄");
  EXPECT_EQ(Row(25), "");
  // The legends are gone but the bar keeps the highlight colour, unlike a row cleared to the
  // normal attribute.
  EXPECT_TRUE(AttrRun(25, 1, 80, 0x70));
  EXPECT_FALSE(st.ExitArmed);
}

TEST_F(FieldEditorTest, CursorCellOfFullAndEmptyFields) {
  // The initial text is cut to 8 characters in columns 2 to 9. The cursor's place after the last
  // one is therefore column 10, where the closing triangle stands.
  Edit("ABCDEFGHIJ", 8, {kEnter});
  EXPECT_EQ(Text(kRow, 1, 10), "►ABCDEFGH◄");
  EXPECT_TRUE(AttrRun(kRow, 1, 9, 0x07));
  EXPECT_EQ(Attr(kRow, 10), 0x70);  // a full field has its cursor on the closing triangle

  // Runs on the same row as the full field; the shorter one is painted over it.
  Edit("", 5, {kEnd, kEnter});
  EXPECT_EQ(Text(kRow, 1, 7), "►■■■■■◄");
  EXPECT_EQ(Attr(kRow, 2), 0x70);  // an empty field, also after End
  EXPECT_TRUE(AttrRun(kRow, 3, 7, 0x07));
}

TEST_F(FieldEditorTest, CursorMovesWithTheKeys) {
  backend.record = true;
  Edit("ABC", 6, {kLeft, kLeft, kEnter});
  // The cursor starts in column 5, after the C; two moves left put it on the B in column 3, and
  // the cell it left is back in the normal colour.
  const ScreenModel& s = backend.seen.at(2);
  EXPECT_EQ(s.At(kRow, 3).ch, 'B');
  EXPECT_EQ(s.At(kRow, 3).attr, 0x70);
  for (int col : {2, 4, 5, 8}) EXPECT_EQ(s.At(kRow, col).attr, 0x07) << col;
}

TEST_F(FieldEditorTest, OverwriteModeShowsTheHardwareCursor) {
  struct ShapeCase {
    int monitor_kind, start, end;
  };
  for (ShapeCase sc : {ShapeCase{kMonochromeOnColor, 4, 7}, ShapeCase{kFullColor, 4, 7},
                       ShapeCase{kMonochromeAdapter, 7, 13}}) {
    SCOPED_TRACE(sc.monitor_kind);
    // Differs from the shapes expected during the edit, so that a missing restore would show at
    // the end of the case.
    SetCursorShape(st, 12, 13);
    // Drops the screens of the case before; otherwise index 2 would still point into the first
    // case.
    backend.seen.clear();
    backend.record = true;
    Edit("ABC", 6, {kIns, kLeft, kEnter}, sc.monitor_kind);
    // After Ins and one Left the cursor is on the C, in column 4.
    const ScreenModel& s = backend.seen.at(2);
    EXPECT_TRUE(s.cursor_visible);
    EXPECT_EQ(s.cursor_row, kRow);
    EXPECT_EQ(s.cursor_col, 4);
    EXPECT_EQ(s.cursor_start, sc.start);
    EXPECT_EQ(s.cursor_end, sc.end);
    // In overwrite mode the hardware cursor takes the place of the highlighted cell, so no cell of
    // the field is highlighted.
    for (int col = 1; col <= 8; ++col) EXPECT_EQ(s.At(kRow, col).attr, 0x07) << col;
    // The shape in force before the edit comes back after it.
    EXPECT_EQ(st.screen.cursor_start, 12);
    EXPECT_EQ(st.screen.cursor_end, 13);
  }
}

TEST_F(FieldEditorTest, OverwriteCursorOfAFullFieldStopsOnTheTriangle) {
  backend.record = true;
  // Four characters fill columns 2 to 5, so the cursor already stands on the triangle in column 6,
  // and Right must not carry it further.
  Edit("ABCD", 4, {kIns, kRight, kEnter});
  const ScreenModel& s = backend.seen.at(2);
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.cursor_col, 6);
}

}  // namespace
}  // namespace vx::test
