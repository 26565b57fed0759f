// The F8 help window of the field editor: its frame and lines, its colours, the keys it takes,
// and the screen it gives back.
#include <vector>

#include "fields/field_editor.h"
#include "support/key_script.h"
#include "support/screen_test.h"

namespace vx::test {
namespace {

using keys::kEnter;
using keys::kEsc;
using keys::kF10;
using keys::kF8;

class EditKeysHelpTest : public ScreenTest {
 protected:
  // A screen full of distinct cells, so that a restore that misses one shows.
  void FillScreen() {
    for (int r = 2; r <= 24; ++r)
      for (int c = 1; c <= 80; ++c)
        st.screen.At(r, c) = Cell{static_cast<unsigned char>('a' + (r * 7 + c) % 26),
                                  static_cast<unsigned char>(0x10 + (r + c) % 7)};
  }
  // The help line as it stands in the window: a blank, the text, blanks up to 40 characters.
  static std::string Line(const std::string& utf8) {
    std::string line = " " + utf8;
    while (Utf8ToCp437(line).size() < 40) line += ' ';
    return line;
  }
};

TEST_F(EditKeysHelpTest, WindowShowsTheKeysOverTheFieldAndGivesTheScreenBack) {
  FillScreen();
  backend.record = true;
  ScriptAll(backend, {kF8, "x", kEsc, kEnter, kF10, "z", kEnter});
  MoveCursor(st, 10, 1);
  EditResult r = EditField(st, "C:\\BOOKS\\", 65, kMonochromeOnColor);

  // Keys read while the window is up do nothing to the text; the edit resumes after F10.
  EXPECT_EQ(r.text, "C:\\BOOKS\\Z");
  EXPECT_FALSE(r.cancelled);

  ASSERT_GE(backend.seen.size(), 6u);
  const ScreenModel& before = backend.seen[0];
  const ScreenModel& help = backend.seen[1];
  const std::vector<std::string> lines = {
      Line("<Esc>       erase current field"),
      Line("<Backspace> erase char. left of cursor"),
      Line("<Del>       erase char. at cursor"),
      Line("<Ins>       Insert / Overwrite"),
      Line("<Csr←>      move cursor left  1 char."),
      Line("<Csr→>      move cursor right 1 char."),
      Line("<Home>      jump to left  edge of line"),
      Line("<End>       jump to right edge of line"),
      Line("<PgUp>      jump to beginning of field"),
      Line("<PgDn>      jump to end of field"),
      Line(" "),
      Line("     <F10>  Erase this Help Window"),
  };
  auto text = [&](int row, int col, int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += static_cast<char>(help.At(row, col + i).ch);
    return Cp437ToUtf8(bytes);
  };
  std::string edge;
  for (int i = 0; i < 40; ++i) edge += "─";
  EXPECT_EQ(text(6, 36, 42), "╓" + edge + "╖");
  EXPECT_EQ(text(19, 36, 42), "╙" + edge + "╜");
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(text(7 + i, 36, 1), "║");
    EXPECT_EQ(text(7 + i, 37, 40), lines[static_cast<std::size_t>(i)]);
    EXPECT_EQ(text(7 + i, 77, 1), "║");
  }
  // The window is in the alert colours, which on this screen are the highlight.
  for (int row = 6; row <= 19; ++row)
    for (int col = 36; col <= 77; ++col) EXPECT_EQ(help.At(row, col).attr, 0x70);
  // Around it nothing changed.
  for (int row = 5; row <= 20; ++row)
    for (int col : {35, 78}) EXPECT_EQ(help.At(row, col), before.At(row, col)) << row << "," << col;
  for (int col = 36; col <= 77; ++col) {
    EXPECT_EQ(help.At(5, col), before.At(5, col));
    EXPECT_EQ(help.At(20, col), before.At(20, col));
  }
  // The F10 legend gives way to a blank bar; the F8 legend stays.
  EXPECT_EQ(RowUtf8(help, 25), std::string(47, ' ') + "│ F8:Help │");
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(help.At(25, col).attr, 0x70);
  EXPECT_EQ(st.scheme.NormalAttr, 0x07);

  // After F10 every cell is as it was before F8, the legend on row 25 included.
  const ScreenModel& after = backend.seen[5];
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      EXPECT_EQ(after.At(row, col), before.At(row, col)) << row << "," << col;
}

TEST_F(EditKeysHelpTest, AlertColours) {
  struct ColourCase {
    const char* what;
    unsigned char normal, highlight;
    int monitor_kind;
    unsigned char alert;
  };
  const std::vector<ColourCase> cases = {
      {"white on black, colour adapter", 0x07, 0x70, kMonochromeOnColor, 0x70},
      {"black on white, colour adapter", 0x70, 0x07, kMonochromeOnColor, 0x07},
      {"monochrome adapter", 0x07, 0x70, kMonochromeAdapter, 0x70},
      {"full colour", 0x70, 0x17, kFullColor, 0x4F},
      {"full colour already white on red", 0x4F, 0x17, kFullColor, 0x17},
  };
  for (const ColourCase& cc : cases) {
    SCOPED_TRACE(cc.what);
    st.scheme.NormalAttr = cc.normal;
    st.scheme.HighlightAttr = cc.highlight;
    st.scheme.MonitorKind = cc.monitor_kind;
    backend.seen.clear();
    backend.record = true;
    ScriptAll(backend, {kF10});
    ShowEditKeysHelp(st);
    const ScreenModel& help = backend.seen.at(0);
    EXPECT_EQ(help.At(6, 36).attr, cc.alert);
    EXPECT_EQ(help.At(12, 50).attr, cc.alert);
    EXPECT_EQ(help.At(19, 77).attr, cc.alert);
    EXPECT_EQ(st.scheme.NormalAttr, cc.normal);
  }
}

TEST_F(EditKeysHelpTest, KeysTypedAheadOfTheWindowAreDiscarded) {
  backend.Key(kF8);
  backend.KeyAhead(kF10);  // pending when the window opens: must not close it
  ScriptAll(backend, {"z", kF10, kEnter});
  MoveCursor(st, 10, 1);
  EditResult r = EditField(st, "AB", 12, kMonochromeOnColor);
  EXPECT_EQ(r.text, "AB");
}

}  // namespace
}  // namespace vx::test
