// The screen pictures of the screen tests: a matching screen passes, and a differing character
// or attribute is reported by row and column with the whole actual picture.
#include "support/screen_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_fixture.h"

namespace vx {
namespace {

using test::AttributesAre;
using test::ScreenIs;

// Draws one screen that the two pictures below describe cell by cell; a change to the drawing here
// needs the same change in both. Text is converted first because the cells hold code page 437
// bytes.
class ScreenPictureTest : public test::ConsoleFixture {
 protected:
  ScreenPictureTest() {
    ClearScreen(st);
    MoveCursor(st, 1, 1);
    ShowTitleBar(st, "Pictures", 4);
    PutText(st, Utf8ToCp437("plain ►text◄"), 3, 5);
    PutMarked(st, "marked", 5, 10);
  }
};

// A picture begins with the line feed after the opening parenthesis and has 25 rows, each ended by
// a line feed. Blanks at the end of a row may be left off, so an empty line is a blank row.
const char* const kScreen = R"(
════════════════════════════╡ Option 4 - PICTURES ╞═════════════════════════════

    plain ►text◄

         ▌marked▐




















)";

// One letter a cell: n is normal, h highlighted, and the brackets are highlighted marker
// characters. The last letter of a row holds for the rest of it, so a lone h is 80 highlighted
// cells. Row 5 has its markers in columns 10 and 17, the text between them, and n from 18 on.
const char* const kAttributes = R"(
h
n
n
n
nnnnnnnnn[hhhhhh]n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
)";

TEST_F(ScreenPictureTest, AMatchingScreenPasses) {
  EXPECT_TRUE(ScreenIs(st.screen, kScreen));
  EXPECT_TRUE(AttributesAre(st.screen, kAttributes, st.scheme));
}

TEST_F(ScreenPictureTest, ADifferingCellIsShownUnderItsRowWithTheWholeScreen) {
  // Column 12 is the "t" after the arrow: "plain" begins in column 5 and the arrow stands in 11.
  PutText(st, "x", 3, 12);
  const auto result = ScreenIs(st.screen, kScreen);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("differs from the picture in 1 row "), std::string::npos) << message;
  // The expected row comes first, the actual one below it, then a caret under each differing
  // column.
  EXPECT_NE(message.find("row  3 |    plain ►text◄\n"
                         "       |    plain ►xext◄\n"
                         "       |           ^\n"),
            std::string::npos)
      << message;
  // The actual screen is printed as a raw string literal, in the form of kScreen, so it can be
  // pasted into a test.
  EXPECT_NE(message.find("The whole screen:\nR\"(\n" + Dump() + ")\""), std::string::npos)
      << message;
  // Only the differing row is listed.
  EXPECT_EQ(message.find("row  5"), std::string::npos) << message;
}

TEST_F(ScreenPictureTest, ADifferenceTheGlyphsDoNotShowIsNamedByItsBytes) {
  // The expected and the actual row would look the same when printed, so the report has to give
  // the column and both byte values.
  st.screen.At(3, 20).ch = 0;  // shown as a blank
  const auto result = ScreenIs(st.screen, kScreen);
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("^  (column 20: byte 0x20 expected, 0x00 on"),
            std::string::npos)
      << result.message();
}

TEST_F(ScreenPictureTest, ADifferingAttributeIsShownUnderTheRowsText) {
  PutAttr(st, "plain", 3, 5, 0x4F);
  const auto result = AttributesAre(st.screen, kAttributes, st.scheme);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  // An attribute outside the legend shows as a question mark: 4 normal cells, 5 unknown ones in
  // columns 5 to 9 and 71 normal ones fill the 80 columns.
  EXPECT_NE(message.find("row  3 |    plain ►text◄\n"
                         "       |" +
                         std::string(80, 'n') +
                         "\n"
                         "       |nnnn?????" +
                         std::string(71, 'n') +
                         "\n"
                         "       |    ^^^^^\n"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("the legend does not name: 0x4F\n"), std::string::npos) << message;
  // In the whole picture the equal letters at the end of a row shrink to one, as in kAttributes.
  EXPECT_NE(message.find("R\"(\nh\nn\nnnnn?????n\nn\nnnnnnnnnn[hhhhhh]n\n"), std::string::npos)
      << message;

  // Named by the test, the attribute shows by its letter and is expected by it.
  const auto named = AttributesAre(st.screen, kAttributes, st.scheme, {{'r', 0x4F}});
  ASSERT_FALSE(named);
  EXPECT_NE(std::string(named.message()).find("|nnnnrrrrr" + std::string(71, 'n')),
            std::string::npos)
      << named.message();
  std::string picture = kAttributes;
  // The first match starts at the line feed before row 2, so 3 characters on is the single letter
  // of row 3. The new row needs its closing n to cover columns 10 to 80.
  picture.replace(picture.find("\nn\nn\nn\n") + 3, 1, "nnnnrrrrrn");
  EXPECT_TRUE(AttributesAre(st.screen, picture, st.scheme, {{'r', 0x4F}}));
}

TEST_F(ScreenPictureTest, MarkersAreHighlightedMarkCharacters) {
  // A highlighted cell that is no marker is not one; an "h" there still passes.
  PutHighlight(st, "x", 5, 10);
  EXPECT_FALSE(AttributesAre(st.screen, kAttributes, st.scheme));
  std::string picture = kAttributes;
  picture.replace(picture.find('['), 1, "h");
  EXPECT_TRUE(AttributesAre(st.screen, picture, st.scheme));

  // The colour preset's markers are blanks.
  st.scheme = ColourPreset();
  SetConsoleColors(st, st.scheme.Foreground, st.scheme.Background);
  // Cells drawn by the fixture still have the attributes of the former scheme. Clearing after the
  // colours are set gives them the new ones, and the title bar goes too, which is why row 1 is n
  // below.
  ClearScreen(st);
  PutMarked(st, "marked", 5, 10);
  // With blank markers, a highlighted blank has to satisfy the brackets.
  EXPECT_TRUE(AttributesAre(st.screen, R"(
n
n
n
n
nnnnnnnnn[hhhhhh]n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
n
)",
                            st.scheme));
}

// `n` lines of `text`.
std::string Lines(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text + "\n";
  return out;
}

TEST_F(ScreenPictureTest, AMalformedPictureIsRefused) {
  // Each case makes the same mistake in a screen picture and in an attribute picture, and the
  // complaint is a fragment that both messages must contain. A malformed picture has to be
  // reported as such and not as a difference of the screen.
  const struct {
    const char* what;
    std::string screen, attributes, complaint;
  } cases[] = {
      {"no line feed at its start", Lines(25, "x"), Lines(25, "n"), "must start with a line feed"},
      {"a row left out", "\n" + Lines(24, ""), "\n" + Lines(24, "n"),
       "has 24 lines; a screen has 25"},
      {"no line feed at its end", "\n" + Lines(24, "") + "x", "\n" + Lines(24, "n") + "n",
       "must end with the line feed"},
      {"a row too long", "\n" + Lines(1, std::string(81, 'x')) + Lines(24, ""),
       "\n" + Lines(1, std::string(81, 'n')) + Lines(24, "n"), "row 1 is 81"},
      {"a character the screen cannot show", "\n" + Lines(1, "€") + Lines(24, ""),
       "\n" + Lines(1, "e") + Lines(24, "n"), "row 1 holds a"},
  };
  for (const auto& c : cases) {
    const auto screen = ScreenIs(st.screen, c.screen);
    EXPECT_FALSE(screen) << c.what;
    EXPECT_NE(std::string(screen.message()).find("bad screen picture: "), std::string::npos)
        << c.what << ": " << screen.message();
    EXPECT_NE(std::string(screen.message()).find(c.complaint), std::string::npos)
        << c.what << ": " << screen.message();
    const auto attributes = AttributesAre(st.screen, c.attributes, st.scheme);
    EXPECT_FALSE(attributes) << c.what;
    EXPECT_NE(std::string(attributes.message()).find("bad attribute picture: "), std::string::npos)
        << c.what << ": " << attributes.message();
  }
  // An empty row is fine in a screen picture, where it means blanks, but an attribute row needs at
  // least one letter to extend to column 80.
  const std::string empty_row =
      AttributesAre(st.screen, "\n" + Lines(1, "n") + Lines(1, "") + Lines(23, "n"), st.scheme)
          .message();
  EXPECT_NE(empty_row.find("row 2 is empty"), std::string::npos) << empty_row;
  const std::string unnamed =
      AttributesAre(st.screen, "\n" + Lines(1, "nnr") + Lines(24, "n"), st.scheme).message();
  EXPECT_NE(unnamed.find("the letter 'r', which the legend does not name"), std::string::npos)
      << unnamed;
  // The picture itself is good here; the refusal comes from the added legend, which may not give h
  // a second meaning.
  const std::string taken = AttributesAre(st.screen, kAttributes, st.scheme, {{'h', 1}}).message();
  EXPECT_NE(taken.find("'h' is a letter of its own"), std::string::npos) << taken;
}

}  // namespace
}  // namespace vx
