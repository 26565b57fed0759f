// The links of an HTML file, read from its index first: every target of the sample index names a
// subject and links to that subject's entry, as in a generated index; a target that names none is
// left plain; each letter of the letter line links to its heading.
#include "styled/html_links.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "files/failure.h"
#include "files/line_parts.h"
#include "index_generator.h"
#include "indexfile/index_record.h"
#include "styled_harness.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

// The HTML of `index` with its links, letter headings and letter line, each reading of the file
// cut into up to `parts` parts of at least `least` bytes, read on up to `threads` threads.
// Both readings read a file, as the command's do, some kilobytes at a time.
std::string LinkedHtml(const std::string& index, unsigned parts = 1, std::uint64_t least = 1,
                       unsigned threads = HtmlLinks::ReadingThreads()) {
  const test::TempDir dir;
  dir.Write("IN.IND", index);
  const std::string path = dir.At("IN.IND");
  auto open = [&path] { return ByteReader::FromDescriptor(::open(path.c_str(), O_RDONLY), path); };
  FileHeader header;
  auto records = [&] {
    ByteReader in = open();
    EXPECT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
    return ReadInLineParts(std::move(in), open, parts, least);
  };
  std::vector<ByteReader> targets = records();
  if (parts > 1) {
    EXPECT_GT(targets.size(), 1u);
  }
  HtmlLinks links(header, BuildFoldTable());
  links.ReadTargets(targets, threads);
  std::vector<ByteReader> subjects = records();
  links.ReadSubjects(subjects, true, false, threads);
  StyledOptions options;
  options.LetterHeadings = true;
  options.Links = &links;
  return test::StyledFileOf(index, DefaultFormatSettings(), options);
}

// Each link's anchor with the text it is set on, and each anchor with the text after it up to the
// next tag, whose start is the subject's name or the heading's letter.
struct Links {
  std::multimap<std::string, std::string> to;  // anchor -> the linked text
  std::map<std::string, std::string> at;       // anchor -> the text of its element
};

Links LinksOf(const std::string& html) {
  Links l;
  const std::regex link("<a href=\"#([^\"]+)\">([^<]*)</a>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator();
       ++it)
    l.to.emplace((*it)[1], (*it)[2]);
  const std::regex id(" id=\"([^\"]+)\">([^<\n]*)");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator();
       ++it)
    EXPECT_TRUE(l.at.emplace((*it)[1], (*it)[2]).second) << "anchor given twice: " << (*it)[1];
  return l;
}

void ExpectLinksReachTheirEntries(const std::string& html, std::size_t at_least) {
  const Links l = LinksOf(html);
  EXPECT_GE(l.to.size(), at_least);
  for (const auto& [anchor, text] : l.to) {
    const auto it = l.at.find(anchor);
    ASSERT_NE(it, l.at.end()) << "no anchor " << anchor << " for " << text;
    if (anchor.starts_with("letter-")) {
      EXPECT_EQ(it->second, text);
    } else {
      // The entry begins with the name the target gives, in any case.
      std::string entry = it->second.substr(0, text.size()), name = text;
      for (char& c : entry) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(entry, name) << anchor;
    }
  }
}

TEST(HtmlLinks, EveryTargetOfTheSampleLinksToItsEntry) {
  const std::string html =
      LinkedHtml(test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND"));
  ExpectLinksReachTheirEntries(html, 20);
  // Its See also references all name subjects: none is left without a link.
  EXPECT_FALSE(std::regex_search(html, std::regex("<i>See also</i> [a-z]"))) << html;
}

TEST(HtmlLinks, AGeneratedIndexLinksItsTargetsAndLetters) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 3000;
  o.seed = 5;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  ExpectLinksReachTheirEntries(LinkedHtml(test::ReadHostFile(dir.At("GEN.IND"))), 30);
}

// Read in parts, on threads or not, the file gives the links it gives read whole: in one alphabet
// and in two (where each alphabet has its letters and the names end inside a part or at a cut),
// with cuts among the records of one subject and between subjects the layout prints alike.
TEST(HtmlLinks, ReadInPartsTheFileGivesWhatItGivesWhole) {
  const test::TempDir dir;
  for (const int sort_kind : {1, 2}) {
    bench::GeneratorOptions o;
    o.records = 6000;
    o.seed = 7;
    o.parameters.SortKind = sort_kind;
    bench::WriteSortedIndex(dir.At("GEN.IND"), o);
    const std::string index = test::ReadHostFile(dir.At("GEN.IND"));
    const std::string whole = LinkedHtml(index);
    ExpectLinksReachTheirEntries(whole, 30);
    for (const auto& [parts, threads] : {std::pair{2u, 2u}, {7u, 3u}, {7u, 1u}, {300u, 4u}}) {
      const std::string html = LinkedHtml(index, parts, 1, threads);
      EXPECT_EQ(html.size(), whole.size()) << sort_kind << " " << parts << " " << threads;
      EXPECT_TRUE(html == whole) << sort_kind << " " << parts << " " << threads;
    }
  }
}

// The parts of an index cut at nearly every line (parts of at least one byte, as many as bytes).
unsigned EveryLine(const std::string& index) {
  return static_cast<unsigned>(index.size());
}

// The first reading looks only at the lines that hold "ee", wherever they stand among the bytes
// the reader has at hand: a reference on a line longer than those is found too. A line it cannot
// read ends its part quietly; the second reading, which reads every record, throws the failure of
// the first record that cannot be read, though the parts after it are read at the same time.
TEST(HtmlLinks, TheFirstReadingFindsTheReferencesOfLinesOfAnyLength) {
  std::string index = test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND");
  index.resize(index.find("\r\n\"", index.find("USER'S DATA")) + 2);
  const std::string head = index;
  // Lines of some 32,000 bytes: the third goes on beyond the first 64 KB the reader holds.
  for (const char* subject : {"anchors", "anvils"})
    index += "\"" + std::string(subject) + "\",\"" + std::string(12000, 'a') + "\",\"" +
             std::string(20000, '1') + "\"\r\n";
  index += "\"beacons\",\"" + std::string(12000, 'b') + "\",\"" + std::string(20000, '2') +
           "; See also lights\"\r\n";
  index += "\"lights\",\"\",\"3\"\r\n";
  for (const unsigned parts : {1u, 3u})
    EXPECT_TRUE(
        std::regex_search(LinkedHtml(index, parts),
                          std::regex("<i>See also</i> <a href=\"#s[0-9a-f]{16}\">lights</a>")))
        << parts;

  // A byte 0 on a line with a See also; a quote left open on a line before one.
  const std::string nul(1, '\0');
  const std::string bad_ee =
      head + "\"quays\",\"\",\"See" + nul + " also lights\"\r\n" + "\"lights\",\"\",\"3\"\r\n";
  const std::string bad_before =
      head + "\"docks\",\"open\r\n\"quays\",\"\",\"See" + nul + " also lights\"\r\n";
  const test::TempDir dir;
  for (const auto& [bad, failure] :
       {std::pair{bad_ee, kErrorNulInRecord}, std::pair{bad_before, kErrorOpenQuote}}) {
    dir.Write("BAD.IND", bad);
    const std::string path = dir.At("BAD.IND");
    auto open = [&path] {
      return ByteReader::FromDescriptor(::open(path.c_str(), O_RDONLY), path);
    };
    for (const unsigned parts : {1u, EveryLine(bad)}) {
      FileHeader header;
      auto records = [&] {
        ByteReader in = open();
        EXPECT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
        return ReadInLineParts(std::move(in), open, parts, 1);
      };
      HtmlLinks links(header, BuildFoldTable());
      std::vector<ByteReader> targets = records();
      EXPECT_NO_THROW(links.ReadTargets(targets));
      std::vector<ByteReader> subjects = records();
      try {
        links.ReadSubjects(subjects, true);
        ADD_FAILURE() << "a record that cannot be read was read";
      } catch (const Failure& f) {
        EXPECT_EQ(f.code, failure) << parts;
        EXPECT_EQ(f.path, path);
      }
    }
  }
}

TEST(HtmlLinks, ATargetThatNamesNoSubjectStaysPlain) {
  std::string index = test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND");
  index.resize(index.find("\r\n\"", index.find("USER'S DATA")) + 2);
  index +=
      "\"beacons\",\"\",\"See also lights; towers\"\r\n"
      "\"lights\",\"\",\"3\"\r\n";
  for (const unsigned parts : {1u, EveryLine(index)}) {
    const std::string html = LinkedHtml(index, parts);
    EXPECT_TRUE(std::regex_search(
        html, std::regex("<i>See also</i> <a href=\"#s[0-9a-f]{16}\">lights</a>; towers</li>")))
        << html;
  }
}

// A subject the layout prints as the one before it (its hidden text aside) starts nothing: no
// letter of the line and no anchor stands for it.
TEST(HtmlLinks, ASubjectPrintedAsTheOneBeforeItIsNoNewOne) {
  std::string index = test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND");
  index.resize(index.find("\r\n\"", index.find("USER'S DATA")) + 2);
  index +=
      "\"Louis{Saint Louis}\",\"\",\"3\"\r\n"
      "\"Louis{Zed}\",\"\",\"4\"\r\n"
      "\"quays\",\"\",\"See also Louis{Zed}\"\r\n";
  const std::string whole = LinkedHtml(index);
  EXPECT_EQ(whole.find("letter-Z"), std::string::npos) << whole;
  ExpectLinksReachTheirEntries(whole, 2);
  // Cut between the two, which the part after the cut cannot tell alone.
  EXPECT_EQ(LinkedHtml(index, EveryLine(index)), whole);
}

// In a Names/Subjects index each alphabet has its letters, whether the subjects begin inside a
// part or at its first record; a subject with a capital after them is one of the subjects.
TEST(HtmlLinks, EachAlphabetHasItsLettersWhereverTheSubjectsBegin) {
  std::string index = test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND");
  index.resize(index.find("\r\n\"", index.find("USER'S DATA")) + 2);
  ASSERT_NE(index.find("\"Names/Subjects\""), std::string::npos);
  index +=
      "\"Adams\",\"\",\"3\"\r\n"
      "\"Zola\",\"\",\"4\"\r\n"
      "\"anchors\",\"\",\"See also Zola\"\r\n"
      "\"buoys\",\"\",\"5\"\r\n"
      "\"Cornwall\",\"\",\"6\"\r\n";
  const std::string whole = LinkedHtml(index);
  for (const char* letter : {"A", "Z", "A-2", "B-2", "C-2"})
    EXPECT_NE(whole.find("href=\"#letter-" + std::string(letter) + "\""), std::string::npos)
        << letter << whole;
  EXPECT_EQ(whole.find("letter-Z-2"), std::string::npos) << whole;
  for (const char* letter : {"B", "C"})
    EXPECT_EQ(whole.find("letter-" + std::string(letter) + "\""), std::string::npos) << whole;
  ExpectLinksReachTheirEntries(whole, 5);
  EXPECT_EQ(LinkedHtml(index, EveryLine(index)), whole);
}

}  // namespace
}  // namespace vx
