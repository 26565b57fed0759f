// The spans of an entry's text as a styled file shows them, and the --span mapping.
#include "styled/span_styles.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

// Writes the walk as text with the styles in brackets: "[i" opens italic, "]" closes.
struct Recorder {
  std::string out;
  void Text(std::string_view t) { out += t; }
  void Open(SpanStyle s) { out += "[" + std::string(SpanStyleName(s)).substr(0, 1); }
  void Close(SpanStyle) { out += "]"; }
  void RangeDash() { out += "~"; }
  void BeginTarget(std::string_view name) { out += "<t " + std::string(name) + ">"; }
  void EndTarget() { out += "</t>"; }
};

std::string Walked(std::string_view text, const SpanStyles& styles = SpanStyles()) {
  SpanWalker walker;
  Recorder r;
  walker.Walk(text, styles, r);
  return r.out;
}

TEST(SpanWalker, ShowsTheTextWithItsSpansAsStyles) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"plain text", "plain text"},
      {"wreck of the i<Northern Star>i, 63", "wreck of the [iNorthern Star], 63"},
      {"b<bold i<both>i again>b", "[bbold [iboth] again]"},
      {"u<under>u s<Small>s", "[uunder] [sSmall]"},
      // A letter names its span in either case; a letter without a style is plain.
      {"I<upper>I x<plain>x", "[iupper] plain"},
      // A span never closed ends with the paragraph, innermost first.
      {"i<never b<closed", "[inever [bclosed]]"},
      // A closing pair closes the innermost span, whatever its letter.
      {"i<a b<b>i c>b d", "[ia [bb] c] d"},
      // The letter after ">" belongs to it unless it opens a span itself.
      {"i<a>i<b>i", "[ia][ib]"},
      // Markup that opens nothing and closes nothing shows nothing.
      {"<start >x end>", "start  end"},
      {"x>", "x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Walked(c.text), c.shown) << c.text;
}

TEST(SpanWalker, TellsTheMarksOfTheCitationsParts) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view text, shown;
  } cases[] = {
      // The hyphen after a dash's mark is the dash.
      {"23\0d-9, 45-40"sv, "23~9, 45-40"},
      {"4. \0wSee also\0W \0tfog\0T; \0ti<lights>i\0T"sv,
       "4. [iSee also] <t fog>fog</t>; <t i<lights>i>[ilights]</t>"},
      // A target ends before a span opened outside it closes, and closes the spans opened in it.
      {"i<\0tfog>i\0T x"sv, "[i<t fog>i>fog</t>] x"},
      {"\0tb<fog\0T x"sv, "<t b<fog>[bfog]</t> x"},
      // A mark cut short or unknown shows nothing.
      {"a\0"sv, "a"},
      {"a\0zb"sv, "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(Walked(c.text), c.shown) << c.shown;
}

// A writer that links no target is told nothing of them, and a target still closes the spans
// opened in it.
TEST(SpanWalker, AWriterWithoutTargetsGetsTheirSpansClosed) {
  using namespace std::string_view_literals;
  struct Plain {
    std::string out;
    void Text(std::string_view t) { out += t; }
    void Open(SpanStyle s) { out += "[" + std::string(SpanStyleName(s)).substr(0, 1); }
    void Close(SpanStyle) { out += "]"; }
    void RangeDash() { out += "~"; }
  } plain;
  SpanWalker().Walk("\0wSee\0W \0tb<fog\0T x"sv, SpanStyles(), plain);
  EXPECT_EQ(plain.out, "[iSee] [bfog] x");
}

TEST(SpanWalker, FollowsTheMapping) {
  SpanStyles styles;
  ASSERT_TRUE(SetSpanStyle(styles, "i=bold"));
  ASSERT_TRUE(SetSpanStyle(styles, "X=underline"));
  ASSERT_TRUE(SetSpanStyle(styles, "b=plain"));
  ASSERT_TRUE(SetSpanStyle(styles, "7=smallcaps"));
  EXPECT_EQ(Walked("i<a>i x<b>x b<c>b 7<d>7", styles), "[ba] [ub] c [sd]");
  EXPECT_EQ(styles.Of('I'), SpanStyle::kBold);
  EXPECT_EQ(styles.Of('x'), SpanStyle::kUnderline);
}

TEST(SetSpanStyle, TakesOnlyALetterOrDigitAndAStyle) {
  for (const char* bad :
       {"", "i", "i=", "i=bolder", "ii=bold", "<=bold", "i:bold", "=bold", "i=Bold"}) {
    SpanStyles styles;
    EXPECT_FALSE(SetSpanStyle(styles, bad)) << bad;
    EXPECT_EQ(styles.Of('i'), SpanStyle::kItalic) << bad;
  }
  const SpanStyles defaults;
  EXPECT_EQ(defaults.Of('i'), SpanStyle::kItalic);
  EXPECT_EQ(defaults.Of('b'), SpanStyle::kBold);
  EXPECT_EQ(defaults.Of('u'), SpanStyle::kUnderline);
  EXPECT_EQ(defaults.Of('s'), SpanStyle::kSmallCaps);
  EXPECT_EQ(defaults.Of('q'), SpanStyle::kPlain);
}

}  // namespace
}  // namespace vx
