// The styled files read back by a real reader: pandoc turns each RTF, HTML, LaTeX and DOCX file of
// the sample index and of generated indexes into its document tree, which pandoc_lines.lua writes
// one block a line. Written with the print file's text (the hyphens of ranges too), every entry
// must come back in order, at its level, with its emphasis where its spans are and on the words of
// its cross references, and with the words of the print file at the unlimited width, for every
// setting of the table; written as it is by default, with an en dash in each range. pandoc's
// readers keep no paragraph style of RTF and no \subitem of LaTeX, so the level of each paragraph
// they give is read from the style or command its paragraph of the file begins with (the writers
// begin each paragraph on a line of its own); a DOCX paragraph's style pandoc keeps, and the title
// it takes out of the text (a Title paragraph is the document's title to it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "files/cp437.h"
#include "index_generator.h"
#include "styled/styled_options.h"
#include "styled_harness.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

// Emphasis as bits of a byte.
constexpr char kItalic = 1, kBold = 2, kUnderline = 4, kSmallCaps = 8;

char BitsOf(SpanStyle style) {
  switch (style) {
    case SpanStyle::kItalic:
      return kItalic;
    case SpanStyle::kBold:
      return kBold;
    case SpanStyle::kUnderline:
      return kUnderline;
    case SpanStyle::kSmallCaps:
      return kSmallCaps;
    case SpanStyle::kPlain:
      break;
  }
  return 0;
}

// An entry as it is shown: its kind ('1' subject, '2' subheading, 'H' letter heading, 'T' the
// title), its words separated by one blank, and the emphasis of each byte (none on the blanks).
struct Shown {
  char kind = '1';
  std::string text;
  std::string emphasis;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
  os << s.kind << " \"" << s.text << "\" [";
  for (const char e : s.emphasis) os << static_cast<int>(e);
  return os << "]";
}

class ShownBuilder {
 public:
  explicit ShownBuilder(char kind) { shown_.kind = kind; }
  void Add(std::string_view utf8, char bits) {
    for (const char c : utf8) {
      if (c == ' ') {
        if (shown_.text.empty() || shown_.text.back() == ' ') continue;
        bits = 0;
      }
      shown_.text += c;
      shown_.emphasis += c == ' ' ? '\0' : bits;
    }
  }
  Shown Done() {
    if (!shown_.text.empty() && shown_.text.back() == ' ') {
      shown_.text.pop_back();
      shown_.emphasis.pop_back();
    }
    return shown_;
  }

 private:
  Shown shown_;
};

std::vector<std::string> SplitLines(const std::string& text, std::string_view end) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    auto at = text.find(end, from);
    if (at == std::string::npos) at = text.size();
    lines.push_back(text.substr(from, at - from));
    from = at + end.size();
  }
  return lines;
}

// The entries of a print file made at the unlimited width, each line one: the title and the
// empty and page lines left out, a line that begins with the subheadings' lead a subheading, the
// markup pairs read as the emphasis of `spans`.
std::vector<Shown> EntriesOfPrintFile(const std::string& print, const FormatSettings& s,
                                      const std::map<char, SpanStyle>& spans) {
  std::string lead;
  if (s.SubheadingStyle == SubheadingStyle::kAligned) {
    lead.assign(static_cast<std::size_t>(s.SubheadingIndent), ' ');
    if (s.SubheadingPrefix == SubheadingPrefix::kYes) lead[0] = '-';
  }
  std::vector<Shown> entries;
  const std::vector<std::string> lines = SplitLines(print, "\r\n");
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.empty() || line == "\f") continue;
    EXPECT_EQ(line.substr(0, 7), "       ") << line;
    const std::string text = line.substr(7);
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    ShownBuilder b(!lead.empty() && text.starts_with(lead) ? '2' : '1');
    std::string open;  // the emphasis bits of the open spans
    for (std::size_t i = 0; i < text.size();) {
      if (i + 1 < text.size() && text[i + 1] == '<') {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        const auto it = spans.find(c);
        open += it == spans.end() ? '\0' : BitsOf(it->second);
        i += 2;
      } else if (text[i] == '>') {
        if (!open.empty()) open.pop_back();
        i += 2;
      } else {
        char bits = 0;
        for (const char o : open) bits |= o;
        b.Add(Cp437ToUtf8(text.substr(i, 1)), bits);
        i += 1;
      }
    }
    entries.push_back(b.Done());
  }
  return entries;
}

// The blocks pandoc_lines.lua wrote: "H<level>" or "P<lists>", a tab, the text with the emphasis
// marked.
struct Block {
  std::string tag;
  Shown shown;
};

std::vector<Block> BlocksRead(const std::string& lines) {
  std::vector<Block> blocks;
  for (const std::string& line : SplitLines(lines, "\n")) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    Block block;
    block.tag = line.substr(0, tab);
    ShownBuilder b('1');
    std::string open;
    for (std::size_t i = tab + 1; i < line.size();) {
      if (line[i] == '\1' && i + 1 < line.size()) {
        const char m = line[i + 1];
        open += m == 'i' ? kItalic : m == 'b' ? kBold : m == 'u' ? kUnderline : kSmallCaps;
        i += 2;
      } else if (line[i] == '\2') {
        if (!open.empty()) open.pop_back();
        i += 1;
      } else {
        char bits = 0;
        for (const char o : open) bits |= o;
        b.Add(line.substr(i, 1), bits);
        i += 1;
      }
    }
    block.shown = b.Done();
    blocks.push_back(block);
  }
  return blocks;
}

// The kind of each paragraph of an RTF or LaTeX file, from the control word or command its line
// begins with.
std::vector<char> ParagraphKindsOfSource(const std::string& source, StyledFormat format) {
  std::vector<char> kinds;
  for (const std::string& line : SplitLines(source, "\n")) {
    if (format == StyledFormat::kRtf) {
      if (!line.starts_with("\\pard\\plain\\s") || line.size() < 14) continue;
      const char style = line[13];
      kinds.push_back(style == '4' ? 'T' : style == '3' ? 'H' : style);
    } else if (line.starts_with("\\item ")) {
      kinds.push_back('1');
    } else if (line.starts_with("\\subitem ")) {
      kinds.push_back('2');
    } else if (line.starts_with("\\indexletter{")) {
      kinds.push_back('H');
    } else if (line.starts_with("\\indexsection{")) {
      kinds.push_back('T');
    }
  }
  return kinds;
}

// Reads a styled file with pandoc and gives its entries with their kinds.
std::vector<Shown> EntriesReadByPandoc(const std::string& styled, StyledFormat format) {
  const test::TempDir dir;
  const char* reader = format == StyledFormat::kRtf    ? "rtf"
                       : format == StyledFormat::kHtml ? "html"
                       : format == StyledFormat::kDocx ? "docx+styles"
                                                       : "latex-smart";
  test::WriteHostFile(dir.At("in"), styled);
  const std::string command = std::string("pandoc -f ") + reader + " -t " + VX_TESTS +
                              "/styled/pandoc_lines.lua -o " + dir.At("out") + " " + dir.At("in") +
                              " 2>" + dir.At("err");
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << command << "\n" << test::ReadHostFile(dir.At("err"));
  std::string lines = test::ReadHostFile(dir.At("out"));
  if (format == StyledFormat::kLatex) {
    // TeX sets the apostrophe as a closing quotation mark, and so does pandoc's reader.
    for (auto at = lines.find("\u2019"); at != std::string::npos; at = lines.find("\u2019", at))
      lines.replace(at, 3, "'");
  }
  std::vector<Block> blocks = BlocksRead(lines);
  std::vector<Shown> entries;
  if (format == StyledFormat::kDocx) {
    for (Block& b : blocks) {
      const std::map<std::string, char> kinds = {{"SIndex 1|P0", '1'},
                                                 {"SIndex 2|P0", '2'},
                                                 {"SIndex Heading|P0", 'H'},
                                                 {"STitle|P0", 'T'}};
      const auto kind = kinds.find(b.tag);
      EXPECT_NE(kind, kinds.end()) << b.tag << " " << b.shown;
      if (kind == kinds.end()) continue;
      b.shown.kind = kind->second;
      entries.push_back(b.shown);
    }
    return entries;
  }
  if (format == StyledFormat::kHtml) {
    for (Block& b : blocks) {
      b.shown.kind = b.tag == "H1" ? 'T' : b.tag == "H2" ? 'H' : b.tag == "P1" ? '1' : '2';
      EXPECT_TRUE(b.tag == "H1" || b.tag == "H2" || b.tag == "P1" || b.tag == "P2") << b.tag;
      entries.push_back(b.shown);
    }
    return entries;
  }
  const std::vector<char> kinds = ParagraphKindsOfSource(styled, format);
  EXPECT_EQ(kinds.size(), blocks.size()) << "paragraphs of the file and blocks pandoc read";
  for (std::size_t i = 0; i < blocks.size() && i < kinds.size(); ++i) {
    Shown s = blocks[i].shown;
    s.kind = kinds[i];
    // The headings RTF marks with an outline level come back as headings, everything else as
    // paragraphs.
    const bool heading = format == StyledFormat::kRtf && (s.kind == 'T' || s.kind == 'H');
    EXPECT_EQ(blocks[i].tag, heading ? (s.kind == 'T' ? "H1" : "H2") : "P0") << s;
    if (format == StyledFormat::kLatex && s.kind == 'H') {
      // \indexletter sets the letter in bold.
      EXPECT_EQ(s.emphasis, std::string(1, kBold)) << s;
      s.emphasis = std::string(s.text.size(), '\0');
    }
    entries.push_back(s);
  }
  return entries;
}

struct Setting {
  const char* name;
  FormatSettings settings;
  bool letter_headings;
  std::vector<std::string> spans;  // --span values
  LocatorStyle locators;
};

std::vector<Setting> SettingsTable() {
  std::vector<Setting> table;
  auto add = [&](const char* name, auto change, bool headings = false,
                 std::vector<std::string> spans = {}) {
    FormatSettings s = DefaultFormatSettings();
    change(s);
    table.push_back({name, s, headings, spans, {}});
  };
  add("defaults", [](FormatSettings&) {});
  add(
      "letter headings", [](FormatSettings&) {}, true);
  add(
      "run-in", [](FormatSettings& s) { s.SubheadingStyle = SubheadingStyle::kRunIn; }, true);
  add("prefix, indent 3", [](FormatSettings& s) {
    s.SubheadingIndent = 3;
    s.SubheadingPrefix = SubheadingPrefix::kYes;
  });
  add("indent 8 = turnover, prefix", [](FormatSettings& s) {
    s.SubheadingIndent = 8;
    s.SubheadingPrefix = SubheadingPrefix::kYes;
  });
  add("blank divider, separate initials", [](FormatSettings& s) {
    s.DividerStyle = DividerStyle::kBlankspace;
    s.InitialsStyle = InitialsStyle::kSeparate;
  });
  add(
      "double spacing, new page",
      [](FormatSettings& s) {
        s.VerticalSpacing = VerticalSpacing::kDouble;
        s.SubjectSeparation = SubjectSeparation::kNewPage;
      },
      true);
  add("triple, run-in, blank, separate, turnover 3", [](FormatSettings& s) {
    s.VerticalSpacing = VerticalSpacing::kTriple;
    s.SubheadingStyle = SubheadingStyle::kRunIn;
    s.DividerStyle = DividerStyle::kBlankspace;
    s.InitialsStyle = InitialsStyle::kSeparate;
    s.LineTurnover = 3;
    s.SubheadingIndent = 3;
  });
  add("spans remapped", [](FormatSettings&) {}, false,
      {"i=bold", "b=smallcaps", "u=plain", "x=underline", "s=italic"});
  // Chicago's choices, the See also of a subject with subheadings on a line of its own or at the
  // end of the run-in paragraph.
  const LocatorStyle chicago = LocatorStyle::Chicago();
  add(
      "Chicago's choices", [](FormatSettings&) {}, true);
  table.back().locators = chicago;
  add("Chicago's choices, run-in",
      [](FormatSettings& s) { s.SubheadingStyle = SubheadingStyle::kRunIn; });
  table.back().locators = chicago;
  return table;
}

// The letter headings in the order read: per alphabet ascending, a new alphabet only in a
// Names/Subjects index, and none without --letter-headings.
void ExpectHeadingsInOrder(const std::vector<Shown>& read, bool wanted, bool names_subjects) {
  std::string letters;
  int alphabets = 0;
  for (const Shown& s : read) {
    if (s.kind != 'H') continue;
    ASSERT_EQ(s.text.size(), 1u) << s;
    ASSERT_TRUE(s.text[0] >= 'A' && s.text[0] <= 'Z') << s;
    if (letters.empty() || s.text[0] <= letters.back()) ++alphabets;
    letters += s.text;
  }
  if (!wanted) {
    EXPECT_EQ(letters, "");
    return;
  }
  EXPECT_GE(letters.size(), 10u) << letters;
  EXPECT_EQ(alphabets, names_subjects ? 2 : 1) << letters;
}

// Whether the byte at `at` of a shown text belongs to the words of a cross reference.
bool InReferenceWords(const std::string& text, std::size_t at) {
  for (const std::string_view words : {"See also", "see also", "See", "see"}) {
    for (std::size_t from = at >= words.size() ? at - words.size() + 1 : 0;
         (from = text.find(words, from)) != std::string::npos && from <= at; ++from)
      if (at < from + words.size()) return true;
  }
  return false;
}

// The entry read back is the print file's: the same kind and words, the same emphasis, and
// italics besides only on the words of its cross references.
void ExpectAsPrinted(const Shown& read, const Shown& printed, std::size_t i) {
  ASSERT_EQ(read.kind, printed.kind) << "entry " << i << ": " << read;
  ASSERT_EQ(read.text, printed.text) << "entry " << i;
  ASSERT_EQ(read.emphasis.size(), printed.emphasis.size());
  for (std::size_t at = 0; at < read.text.size(); ++at) {
    if (read.emphasis[at] == printed.emphasis[at]) continue;
    ASSERT_EQ(read.emphasis[at], printed.emphasis[at] | kItalic) << "entry " << i << ": " << read;
    ASSERT_TRUE(InReferenceWords(read.text, at)) << "entry " << i << " at " << at << ": " << read;
  }
}

void CheckIndex(const std::string& index, bool names_subjects) {
  const StyledFormat formats[] = {StyledFormat::kRtf, StyledFormat::kHtml, StyledFormat::kLatex,
                                  StyledFormat::kDocx};
  for (const Setting& setting : SettingsTable()) {
    SCOPED_TRACE(setting.name);
    std::map<char, SpanStyle> spans = {{'i', SpanStyle::kItalic},
                                       {'b', SpanStyle::kBold},
                                       {'u', SpanStyle::kUnderline},
                                       {'s', SpanStyle::kSmallCaps}};
    StyledOptions options;
    for (const std::string& span : setting.spans) {
      ASSERT_TRUE(SetSpanStyle(options.Spans, span)) << span;
      spans[span[0]] = options.Spans.Of(span[0]);
    }
    options.LetterHeadings = setting.letter_headings;
    options.Dash = RangeDash::kHyphen;  // the print file's text, as --house keyed writes it
    options.Locators = setting.locators;
    FormatSettings unlimited = setting.settings;
    unlimited.CharsPerLine = kUnlimitedWidth;
    const std::vector<Shown> expected =
        EntriesOfPrintFile(test::PrintFileOf(index, unlimited, setting.locators), unlimited, spans);
    ASSERT_GT(expected.size(), 100u);
    std::vector<std::string> headings_of_formats;
    for (const StyledFormat format : formats) {
      SCOPED_TRACE(format == StyledFormat::kRtf    ? "rtf"
                   : format == StyledFormat::kHtml ? "html"
                   : format == StyledFormat::kDocx ? "docx"
                                                   : "latex");
      options.Format = format;
      const std::vector<Shown> read =
          EntriesReadByPandoc(test::StyledFileOf(index, setting.settings, options), format);
      std::vector<Shown> entries;
      std::string headings;
      for (const Shown& s : read) {
        if (s.kind == 'H') headings += s.text;
        if (s.kind == '1' || s.kind == '2') entries.push_back(s);
      }
      // The title comes first, in RTF and HTML; the LaTeX document makes its own, and pandoc
      // takes the DOCX's out of its text.
      if (format == StyledFormat::kRtf || format == StyledFormat::kHtml) {
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read[0], (Shown{'T', "Index", std::string(5, '\0')}));
      }
      ExpectHeadingsInOrder(read, setting.letter_headings, names_subjects);
      headings_of_formats.push_back(headings);
      ASSERT_EQ(entries.size(), expected.size());
      for (std::size_t i = 0; i < entries.size(); ++i) ExpectAsPrinted(entries[i], expected[i], i);
    }
    for (std::size_t f = 1; f < headings_of_formats.size(); ++f)
      EXPECT_EQ(headings_of_formats[0], headings_of_formats[f]);
  }
}

// An entry written by hand: its text, "{i:...}" in italics and "{b:...}" in bold.
Shown Entry(char kind, std::string_view marked) {
  ShownBuilder b(kind);
  while (!marked.empty()) {
    char bits = 0;
    std::string_view part = marked.substr(0, 1);
    if (marked.size() > 3 && marked[0] == '{' && marked[2] == ':') {
      bits = marked[1] == 'i' ? kItalic : kBold;
      part = marked.substr(3, marked.find('}') - 3);
      marked.remove_prefix(part.size() + 4);
    } else {
      marked.remove_prefix(1);
    }
    for (std::size_t at = 0; at < part.size(); ++at) b.Add(part.substr(at, 1), bits);
  }
  return b.Done();
}

// Written as by default, the ranges have en dashes and the words of the cross references are in
// italics, their targets in roman; what is no range or no reference stays as keyed.
TEST(PandocReadsStyledFiles, EnDashesAndItalicReferenceWordsByDefault) {
  const std::string index =
      "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
      "Last item entered:\r\n     \"x\",\"\",\"1\"\r\nDate, time, status:\r\n"
      "     \"01-02-2026\",\"10:00:00\",\"Sorted\"\r\nSort parameters:\r\n"
      "     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"\r\n"
      "Words to be ignored in sorting:\r\n     \"a\",\"the\"\r\n"
      "*** USER'S DATA FOLLOWS BELOW ***\r\n"
      "\"1848-1850 crossings\",\"\",\"23-9, 45-40, 3 - 5, b<101-3>b\"\r\n"
      "\"Big Muddy\",\"\",\"See Missouri River\"\r\n"
      "\"fur trade\",\"\",\"12-18, See also beaver; traders\"\r\n"
      "\"fur trade\",\"trappers\",\"ix-xii, 40, i<see also>i traps\"\r\n";
  const std::vector<Shown> expected = {
      Entry('1', "1848-1850 crossings, 23\u20139, 45-40, 3 \u2013 5, {b:101\u20133}"),
      Entry('1', "Big Muddy, {i:See} Missouri River"),
      Entry('1', "fur trade, 12\u201318. {i:See also} beaver; traders"),
      Entry('2', "trappers, ix\u2013xii, 40. {i:see also} traps"),
  };
  for (const StyledFormat format :
       {StyledFormat::kRtf, StyledFormat::kHtml, StyledFormat::kLatex}) {
    StyledOptions options;
    options.Format = format;
    std::vector<Shown> entries;
    for (const Shown& s :
         EntriesReadByPandoc(test::StyledFileOf(index, DefaultFormatSettings(), options), format))
      if (s.kind == '1' || s.kind == '2') entries.push_back(s);
    EXPECT_EQ(entries, expected) << static_cast<int>(format);
  }
}

TEST(PandocReadsStyledFiles, TheSampleIndex) {
  CheckIndex(test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND"), true);
}

TEST(PandocReadsStyledFiles, AGeneratedMergedIndex) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 1500;
  o.seed = 7;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  CheckIndex(test::ReadHostFile(dir.At("GEN.IND")), false);
}

TEST(PandocReadsStyledFiles, AGeneratedNamesSubjectsIndex) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 1500;
  o.seed = 11;
  o.parameters.SortKind = 2;
  o.parameters.LetterByLetter = 2;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  CheckIndex(test::ReadHostFile(dir.At("GEN.IND")), true);
}

}  // namespace
}  // namespace vx
