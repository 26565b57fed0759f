// The DOCX as a word processor reads it: a zip archive of the parts Word needs, each paragraph of
// its document naming its style and carrying nothing of the settings itself (so that a template
// restyles every entry), the settings in the styles instead; and the archive written whole or
// not at all, whatever fails under it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "files/byte_writer.h"
#include "files/failure.h"
#include "index_generator.h"
#include "styled/docx_package.h"
#include "styled/zip_package.h"
#include "styled_harness.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

std::string SampleIndex() {
  return test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND");
}

std::string DocxOf(const std::string& index, const FormatSettings& settings,
                   StyledOptions options) {
  options.Format = StyledFormat::kDocx;
  return test::StyledFileOf(index, settings, options);
}

TEST(DocxFile, HoldsThePartsAWordProcessorNeedsEachNamedByTheOthers) {
  StyledOptions options;
  options.Title = "Smith & <Jones>";
  const auto members = test::ZipMembers(DocxOf(SampleIndex(), DefaultFormatSettings(), options));
  std::set<std::string> names;
  for (const auto& [name, bytes] : members) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                                          "docProps/core.xml", "word/_rels/document.xml.rels",
                                          "word/document.xml", "word/fontTable.xml",
                                          "word/settings.xml", "word/styles.xml"}));
  // Every part but the content types and the relationships has its content type, and every
  // relationship leads to a part.
  const std::string& types = members.at("[Content_Types].xml");
  for (const std::string& name : names) {
    if (name.ends_with(".rels") || name == "[Content_Types].xml") continue;
    EXPECT_NE(types.find("PartName=\"/" + name + "\""), std::string::npos) << name;
  }
  const std::regex target("Target=\"([^\"]+)\"");
  for (const auto& [rels, base] : {std::pair<std::string, std::string>{"_rels/.rels", ""},
                                   {"word/_rels/document.xml.rels", "word/"}}) {
    const std::string& text = members.at(rels);
    for (std::sregex_iterator it(text.begin(), text.end(), target), end; it != end; ++it)
      EXPECT_EQ(names.count(base + (*it)[1].str()), 1u) << rels << ": " << (*it)[1];
  }
  EXPECT_NE(members.at("docProps/core.xml").find("<dc:title>Smith &amp; &lt;Jones&gt;</dc:title>"),
            std::string::npos);
  EXPECT_NE(members.at("word/settings.xml").find("<w:autoHyphenation w:val=\"false\"/>"),
            std::string::npos);
}

TEST(DocxFile, WritesCodePage437AsUnicodeAndAmpersandsAsEntities) {
  std::string index = test::ReadHostFile(std::string(VX_FIXTURES) + "/STYLED.IND");
  index.resize(index.find("\"Abernethy"));
  index += "\"Smiley \x01 house \x7F & \x82t\xE9\",\"\",\"1\"\r\n";
  const auto members = test::ZipMembers(DocxOf(index, DefaultFormatSettings(), StyledOptions()));
  EXPECT_NE(members.at("word/document.xml")
                .find("<w:t>Smiley \u263A house \u2302 &amp; \u00E9t\u0398, 1</w:t>"),
            std::string::npos)
      << members.at("word/document.xml");
}

// Word drops the blanks at the ends of a run's text and folds those together unless told to keep
// them: each run says so exactly where it has them, wherever they stand in it.
TEST(DocxFile, KeepsTheBlanksOfARunWhereItHasThem) {
  const struct {
    const char* subject;
    bool kept;
  } cases[] = {
      {"a  b", true},
      {"abcdefghijklmno  p", true},  // two blanks that the first sixteen bytes end between
      {"abcdefghijklmnop  q", true},
      {"abcdefghijklmnopqrstuvwxyzabcde  f", true},
      {"one two three four five six seven eight nine", false},
      {"short", false},
  };
  std::string index = test::ReadHostFile(std::string(VX_FIXTURES) + "/STYLED.IND");
  index.resize(index.find("\"Abernethy"));
  for (const auto& c : cases) index += "\"" + std::string(c.subject) + "\",\"\",\"1\"\r\n";
  const std::string document =
      test::ZipMembers(DocxOf(index, DefaultFormatSettings(), StyledOptions()))
          .at("word/document.xml");
  for (const auto& c : cases) {
    const std::string run = std::string(c.subject) + ", 1</w:t>";
    EXPECT_NE(document.find((c.kept ? "<w:t xml:space=\"preserve\">" : "<w:t>") + run),
              std::string::npos)
        << c.subject << "\n"
        << document;
  }
}

// The properties of each paragraph of a document, "<w:p><w:pPr>...</w:pPr>", as the style it
// names and its other properties in order.
struct ParagraphProperties {
  std::string style;
  std::vector<std::string> others;
};

std::vector<ParagraphProperties> ParagraphsOf(const std::string& document) {
  std::vector<ParagraphProperties> paragraphs;
  const std::regex paragraph("<w:p>(<w:pPr>(.*?)</w:pPr>)?");
  const std::regex property("<w:([A-Za-z]+)[^>]*?(/>|>.*?</w:\\1>)");
  for (std::sregex_iterator it(document.begin(), document.end(), paragraph), end; it != end; ++it) {
    ParagraphProperties p;
    const std::string properties = (*it)[2].str();
    for (std::sregex_iterator pt(properties.begin(), properties.end(), property); pt != end; ++pt) {
      const std::string whole = (*pt)[0].str();
      if ((*pt)[1] == "pStyle") {
        const auto at = whole.find("w:val=\"") + 7;
        p.style = whole.substr(at, whole.find('"', at) - at);
      } else {
        p.others.push_back((*pt)[1].str() == "keepLines" ? whole : (*pt)[1].str());
      }
    }
    paragraphs.push_back(p);
  }
  return paragraphs;
}

TEST(DocxFile, EveryParagraphNamesItsStyleAndCarriesNoIndentOrSpacingOfItsOwn) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 1500;
  o.seed = 5;
  o.parameters.SortKind = 2;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  struct Case {
    const char* name;
    std::string index;
    FormatSettings settings;
    int columns;
    bool headings;
  };
  FormatSettings run_in = DefaultFormatSettings();
  run_in.SubheadingStyle = SubheadingStyle::kRunIn;
  run_in.SubjectSeparation = SubjectSeparation::kNewPage;
  FormatSettings spaced = DefaultFormatSettings();
  spaced.LineTurnover = 6;
  spaced.SubheadingIndent = 6;
  spaced.SubheadingPrefix = SubheadingPrefix::kYes;
  spaced.VerticalSpacing = VerticalSpacing::kTriple;
  const Case cases[] = {
      {"sample, defaults", SampleIndex(), DefaultFormatSettings(), 2, true},
      {"generated, one column", test::ReadHostFile(dir.At("GEN.IND")), DefaultFormatSettings(), 1,
       false},
      {"generated, run-in, new page", test::ReadHostFile(dir.At("GEN.IND")), run_in, 2, true},
      {"sample, indent = turnover, triple", SampleIndex(), spaced, 1, true},
  };
  const std::set<std::string> styles = {"Index1", "Index2", "IndexHeading", "Title"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyledOptions options;
    options.Columns = c.columns;
    options.LetterHeadings = c.headings;
    const auto members = test::ZipMembers(DocxOf(c.index, c.settings, options));
    const std::vector<ParagraphProperties> paragraphs =
        ParagraphsOf(members.at("word/document.xml"));
    ASSERT_GT(paragraphs.size(), 200u);
    int kept_with_next = 0, breaks = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
      const ParagraphProperties& p = paragraphs[i];
      EXPECT_EQ(styles.count(p.style), 1u) << "paragraph " << i << ": " << p.style;
      for (const std::string& other : p.others) {
        // A subject keeps with its first subheading; the first paragraph ends the title's
        // section when the index has columns.
        if (other == "keepNext") {
          ++kept_with_next;
          EXPECT_EQ(p.style, "Index1") << i;
          ASSERT_LT(i + 1, paragraphs.size());
          EXPECT_EQ(paragraphs[i + 1].style, "Index2") << i;
        } else if (other == "pageBreakBefore") {
          ++breaks;
        } else if (other == "sectPr") {
          EXPECT_EQ(i, 0u);
          EXPECT_EQ(c.columns, 2);
        } else {
          EXPECT_EQ(other, "<w:keepLines w:val=\"0\"/>") << "paragraph " << i;
        }
      }
    }
    EXPECT_EQ(kept_with_next > 0, c.settings.SubheadingStyle == SubheadingStyle::kAligned);
    EXPECT_EQ(breaks, c.settings.SubjectSeparation == SubjectSeparation::kNewPage ? 1 : 0);
    // The settings are in the styles: the turnover the hanging indent, the subheading indent where
    // an Index 2 starts, the spacing after (in twips: 120 a column, 240 a line).
    const std::string& stylesheet = members.at("word/styles.xml");
    const int hang = c.settings.LineTurnover * 120;
    const std::string after =
        "<w:spacing w:after=\"" +
        std::to_string((static_cast<int>(c.settings.VerticalSpacing) - 1) * 240) + "\"/>";
    EXPECT_NE(stylesheet.find("w:styleId=\"Index1\"><w:name w:val=\"Index 1\"/>"),
              std::string::npos);
    EXPECT_NE(stylesheet.find(after + "<w:ind w:left=\"" + std::to_string(hang) +
                              "\" w:hanging=\"" + std::to_string(hang) + "\"/>"),
              std::string::npos)
        << stylesheet;
    EXPECT_NE(
        stylesheet.find(after + "<w:ind w:left=\"" + std::to_string(hang) + "\" w:hanging=\"" +
                        std::to_string(hang - c.settings.SubheadingIndent * 120) + "\"/>"),
        std::string::npos)
        << stylesheet;
    const std::string columns = "<w:cols w:num=\"2\" w:space=\"720\"/>";
    EXPECT_EQ(members.at("word/document.xml").find(columns) != std::string::npos, c.columns == 2);
  }
}

// An entry of an archive's central directory, as the bytes say.
struct CentralEntry {
  std::string name;
  unsigned version_needed = 0, flags = 0, method = 0, extra = 0;
  unsigned long long size = 0;
};

std::vector<CentralEntry> CentralDirectory(const std::string& zip) {
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(zip.at(at)) |
                                 static_cast<unsigned char>(zip.at(at + 1)) << 8);
  };
  auto u32 = [&](std::size_t at) {
    return u16(at) | static_cast<unsigned long long>(u16(at + 2)) << 16;
  };
  std::vector<CentralEntry> entries;
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) return entries;
  std::size_t at = static_cast<std::size_t>(u32(end + 16));
  for (unsigned i = 0; i < u16(end + 10); ++i) {
    if (zip.compare(at, 4, "PK\x01\x02") != 0) break;
    CentralEntry e;
    e.version_needed = u16(at + 6);
    e.flags = u16(at + 8);
    e.method = u16(at + 10);
    e.size = u32(at + 24);
    e.extra = u16(at + 30);
    e.name = zip.substr(at + 46, u16(at + 28));
    entries.push_back(e);
    at += 46 + u16(at + 28) + e.extra + u16(at + 32);
  }
  return entries;
}

TEST(DocxFile, IsAnOrdinaryZipWithoutZip64AndItsDocumentDeflated) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 30000;  // a document of several megabytes: many chunks deflated apart
  o.seed = 11;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  const std::string docx =
      DocxOf(test::ReadHostFile(dir.At("GEN.IND")), DefaultFormatSettings(), StyledOptions());
  const auto members = test::ZipMembers(docx);
  ASSERT_GT(members.at("word/document.xml").size(), 3u << 20);
  const std::vector<CentralEntry> entries = CentralDirectory(docx);
  // No Zip64 locator before the end record.
  const std::size_t end = docx.rfind(std::string("PK\x05\x06", 4));
  ASSERT_GE(end, 20u);
  EXPECT_NE(docx.compare(end - 20, 4, "PK\x06\x07"), 0);
  ASSERT_EQ(entries.size(), members.size());
  for (const CentralEntry& e : entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.version_needed, 20u);
    EXPECT_EQ(e.extra, 0u);  // no Zip64 field
    EXPECT_EQ(e.method, 8u);
    EXPECT_EQ(e.flags & 0x0E, 0x04u);  // deflated fast, no data descriptor
    EXPECT_EQ(e.size, members.at(e.name).size());
  }
}

// A sink that fails once it has taken `limit` bytes, as a full disk does.
struct FailingSink : StringSink {
  std::size_t limit = 0;
  void Write(std::string_view bytes) override {
    if (text.size() + bytes.size() > limit) throw Failure(61, "OUT.docx");
    StringSink::Write(bytes);
  }
};

TEST(ZipPackage, AFailureUnderItIsThrownAsItWas) {
  // The sink fails: in a member given whole, and in the streamed one.
  for (const std::size_t limit : {100u, 5000u}) {
    FailingSink sink;
    sink.limit = limit;
    ZipPackage zip(sink);
    zip.Add("a.xml", std::string(200, 'a'));
    // Bytes that deflate cannot shrink, so that the disk fills inside the member.
    unsigned seed = 1;
    int pulls = 0;
    zip.AddStreamed("b.xml", [&](std::string& more) {
      for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        more += static_cast<char>(seed >> 24);
      }
      return ++pulls < 100;
    });
    try {
      zip.Write();
      ADD_FAILURE() << "written past a full disk at " << limit;
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, 61);
      EXPECT_EQ(f.path, "OUT.docx");
    }
  }
  // The source fails (a record that cannot be read).
  StringSink sink;
  ZipPackage zip(sink);
  zip.AddStreamed("b.xml", [&](std::string& more) {
    if (!more.empty() || sink.text.size() > 0) throw Failure(210, "BOOK.IND");
    more = "first";
    return true;
  });
  try {
    zip.Write();
    ADD_FAILURE() << "a failed source was written";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 210);
    EXPECT_EQ(f.path, "BOOK.IND");
  }
}

TEST(ZipPackage, AStreamedMemberComesBackWholeFromAFileWrittenInPlace) {
  const test::TempDir dir;
  const int fd = ::open(dir.At("OUT.zip").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    ByteWriter out(fd, dir.At("OUT.zip"));
    ASSERT_TRUE(out.CanOverwrite());
    ZipPackage zip(out);
    zip.Add("small.txt", "small");
    int pulls = 0;
    zip.AddStreamed("big.txt", [&](std::string& more) {
      // Pulls of many sizes, 3 MB in all: more than one buffer of the file.
      ++pulls;
      const std::string piece = std::to_string(pulls) + std::string(pulls % 7 * 997, 'x');
      more += piece;
      expected += piece;
      return pulls < 1000;
    });
    zip.Add("after.txt", "after");
    zip.Write();
    out.Close();
  }
  const auto members = test::ZipMembers(test::ReadHostFile(dir.At("OUT.zip")));
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members.at("small.txt"), "small");
  EXPECT_EQ(members.at("after.txt"), "after");
  EXPECT_EQ(members.at("big.txt").size(), expected.size());
  EXPECT_TRUE(members.at("big.txt") == expected);
}

TEST(ZipPackage, APipeOrAFileAppendedToCannotBeWrittenInPlace) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ByteWriter pipe_out(pipe_fds[1], "pipe");
  EXPECT_FALSE(pipe_out.CanOverwrite());
  ::close(pipe_fds[0]);
  const test::TempDir dir;
  dir.Write("LOG", "before\n");
  ByteWriter appended(::open(dir.At("LOG").c_str(), O_WRONLY | O_APPEND), dir.At("LOG"));
  EXPECT_FALSE(appended.CanOverwrite());
}

}  // namespace
}  // namespace vx
