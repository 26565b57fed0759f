// vellumax format's choices beside the settings: how the citations are written (each option, and
// --house with an option over it), the dash of a styled file, UTF-8 for the print file, and the
// links of an HTML file, which are read from the input first and left out for standard input.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

// Runs the format command over one small index with different citation options and compares the
// text it writes. Each test gets a fresh directory in which SetUp writes BOOK.IND; Formatted then
// turns that file into one output and returns its text, so two sets of options can be compared
// although both runs write the same name. Formatted expects status 0, so the runs meant to be
// refused call RunCommand themselves and check status, message and absent output. The expected
// strings are worked out from the records in SetUp, so changing a record means changing them too.
class FormatChoicesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The records carry what the choices act on: the consecutive pages 3, 4, 5, the shortened
    // range 23-9, the three-digit range 101-108, and a See also with one target that is a subject
    // and one that is not. Byte 0x82 is é in code page 437, and its escape ends before the l,
    // which is no hexadecimal digit.
    dir.Write("BOOK.IND", Header() +
                              "\"Big Muddy\",\"\",\"See Missouri River\"\r\n"
                              "\"Br\x82lan, Anne\",\"\",\"ix, 3, 4, 5, 23-9\"\r\n"
                              "\"fur trade\",\"\",\"12-18, See also rivers; Missouri River\"\r\n"
                              "\"fur trade\",\"trappers\",\"101-108\"\r\n"
                              "\"Missouri River\",\"\",\"40\"\r\n");
  }
  // The text of the output of `options` after the print file's title lines.
  std::string Formatted(std::vector<std::string> options, const std::string& out = "OUT.PRT") {
    std::vector<std::string> args = {"format", dir.At("BOOK.IND"), dir.At(out), "--quiet"};
    args.insert(args.end(), options.begin(), options.end());
    const Outcome o = RunCommand(args);
    EXPECT_EQ(o.status, 0) << o.err;
    return dir.Read(out);
  }
  TempDir dir;
};

TEST_F(FormatChoicesCommandTest, HouseChicagoIsEveryChoiceAndEachOptionOverridesIt) {
  const std::string chicago = Formatted({"--house", "chicago"});
  EXPECT_EQ(chicago, Formatted({"--ranges", "chicago", "--join-consecutive", "--front-matter",
                                "first", "--cross-refs", "chicago"}));
  // 3, 4, 5 join to 3-5, and 23-9 is written out as 23-29, while 101-108 below is cut to 101-8.
  EXPECT_NE(chicago.find("Br\x82lan, Anne, ix, 3-5, 23-29\r\n"), std::string::npos) << chicago;
  EXPECT_NE(chicago.find("       Big Muddy. See Missouri River\r\n"), std::string::npos);
  // The See also is keyed with the subject's own pages, but here it follows the last subheading,
  // and its targets, keyed as rivers; Missouri River, come out sorted.
  EXPECT_NE(chicago.find("           trappers, 101-8\r\n"
                         "           See also Missouri River; rivers\r\n"),
            std::string::npos)
      << chicago;
  // An option over the house replaces its own part only: 101-108 stays whole while 3, 4, 5 are
  // still joined.
  const std::string full = Formatted({"--house", "chicago", "--ranges", "full"});
  EXPECT_NE(full.find("trappers, 101-108\r\n"), std::string::npos) << full;
  EXPECT_NE(full.find("Br\x82lan, Anne, ix, 3-5, 23-29\r\n"), std::string::npos) << full;
  const std::string keyed_refs = Formatted({"--house", "chicago", "--cross-refs", "keyed"});
  EXPECT_NE(keyed_refs.find("fur trade, 12-18. See also rivers; Missouri River\r\n"),
            std::string::npos)
      << keyed_refs;
  // --house keyed and no choice at all are the print file as keyed.
  EXPECT_EQ(Formatted({"--house", "keyed"}), Formatted({}));
}

TEST_F(FormatChoicesCommandTest, TheDashOfAStyledFileIsAnEnDashUnlessTheHouseIsKeyed) {
  const std::string html = Formatted({}, "OUT.html");
  // The escape takes exactly four digits, so this is U+2013 and then a 9: the range keeps its
  // keyed short form and only its hyphen changes.
  EXPECT_NE(html.find("ix, 3, 4, 5, 23\u20139</li>"), std::string::npos) << html;
  EXPECT_NE(html.find("<i>See also</i>"), std::string::npos) << html;
  const std::string keyed = Formatted({"--house", "keyed"}, "OUT.html");
  EXPECT_NE(keyed.find("ix, 3, 4, 5, 23-9</li>"), std::string::npos) << keyed;
  EXPECT_NE(keyed.find("<i>See also</i>"), std::string::npos) << keyed;
}

TEST_F(FormatChoicesCommandTest, ThePrintFileMayBeUtf8) {
  const std::string cp437 = Formatted({});
  const std::string utf8 = Formatted({"--encoding", "utf-8"});
  std::string expected = cp437;
  // The accented letter occurs once in the index, so replacing the first find is enough: one byte
  // of code page 437 becomes the two bytes of UTF-8, and the rest must stay as it is.
  expected.replace(expected.find('\x82'), 1, "\u00E9");
  EXPECT_EQ(utf8, expected);
  EXPECT_EQ(Formatted({"--encoding", "cp437"}), cp437);
  EXPECT_EQ(Formatted({"--to", "text", "--encoding", "utf-8"}, "OUT.txt"), expected);
}

TEST_F(FormatChoicesCommandTest, ValuesNotOfferedAreUsageErrors) {
  const struct {
    std::string out;
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {"OUT.PRT", {"--ranges", "short"}, "--ranges wants keyed|full|chicago, not 'short'"},
      {"OUT.PRT", {"--front-matter", "last"}, "--front-matter wants keyed|first, not 'last'"},
      {"OUT.PRT", {"--cross-refs", "mla"}, "--cross-refs wants keyed|chicago, not 'mla'"},
      {"OUT.PRT", {"--house", "oxford"}, "--house wants keyed|chicago, not 'oxford'"},
      {"OUT.PRT", {"--encoding", "latin1"}, "--encoding wants cp437|utf-8, not 'latin1'"},
      {"OUT.html", {"--encoding", "utf-8"}, "--encoding applies only to the print file"},
      {"OUT.PRT", {"--ranges"}, "--ranges needs a value"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"format", dir.At("BOOK.IND"), dir.At(c.out)};
    // The options end the command line, so that the bare --ranges of the last case has no word
    // after it to take as its value.
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome o = RunCommand(args);
    EXPECT_EQ(o.status, 2) << c.message << "\n" << o.err;
    EXPECT_NE(o.err.find(std::string("vellumax: ") + c.message), std::string::npos) << o.err;
    EXPECT_EQ(dir.Read(c.out), "<missing>") << c.message;
  }
}

// The anchors an HTML page links to, and those it has.
std::set<std::string> Matches(const std::string& html, const char* pattern) {
  // A set, so that Missouri River, linked from both Big Muddy and fur trade, counts once.
  std::set<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator();
       ++it)
    found.insert((*it)[1]);
  return found;
}

TEST_F(FormatChoicesCommandTest, HtmlLinksTargetsThatAreSubjectsAndItsLetters) {
  const std::string html = Formatted({"--letter-headings"}, "OUT.html");
  // Missouri River is a subject, rivers is not.
  EXPECT_TRUE(std::regex_search(html, std::regex("See</i> <a href=\"#(s[0-9a-f]{16})\">Missouri "
                                                 "River</a></li>")))
      << html;
  EXPECT_NE(html.find("<i>See also</i> rivers; <a href="), std::string::npos) << html;
  EXPECT_NE(html.find("<p class=\"letters\"><a href=\"#letter-B\">B</a> <a "
                      "href=\"#letter-F\">F</a> <a href=\"#letter-M\">M</a></p>"),
            std::string::npos)
      << html;
  const std::set<std::string> links = Matches(html, "href=\"#([^\"]+)\"");
  const std::set<std::string> ids = Matches(html, " id=\"([^\"]+)\"");
  // Equality checks both directions: no link lacks its anchor, and no anchor is written for a
  // subject that nothing links to.
  EXPECT_EQ(links, ids);
  EXPECT_EQ(links.size(), 4u);  // three letters and one subject

  // From standard input, read once, neither.
  const ProcessOutcome p = RunProgram(
      {"format", "-", "-", "--to", "html", "--letter-headings", "--quiet"}, dir.At("BOOK.IND"));
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  EXPECT_EQ(p.out.find("href"), std::string::npos) << p.out;
  // The letter headings are still written, but as plain h2 elements without an id, since nothing
  // links to them.
  EXPECT_NE(p.out.find("<h2>M</h2>"), std::string::npos) << p.out;
}

}  // namespace
}  // namespace vx::test
