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
#include "index_generator.h"
#include "indexfile/index_record.h"
#include "styled_harness.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

// The HTML of `index` with its links, letter headings and letter line, the keys of the second
// reading made on `threads` threads.
// Both readings read a file, as the command's do, some kilobytes at a time.
std::string LinkedHtml(const std::string& index, unsigned threads = HtmlLinks::KeyingThreads()) {
  const test::TempDir dir;
  dir.Write("IN.IND", index);
  const std::string path = dir.At("IN.IND");
  FileHeader header;
  ByteReader targets = ByteReader::FromDescriptor(::open(path.c_str(), O_RDONLY), path);
  EXPECT_EQ(ReadFileHeader(targets, header).HeaderCheck, 0);
  HtmlLinks links(header, BuildFoldTable());
  links.ReadTargets(targets);
  ByteReader subjects = ByteReader::FromDescriptor(::open(path.c_str(), O_RDONLY), path);
  ReadFileHeader(subjects, header);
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

// The keys made on threads of their own, batch by batch, give what they give on the reading
// thread alone: in one alphabet and in two, where each alphabet has its letters.
TEST(HtmlLinks, KeysMadeOnThreadsGiveWhatTheyGiveInStep) {
  const test::TempDir dir;
  for (const int sort_kind : {1, 2}) {
    bench::GeneratorOptions o;
    o.records = 6000;  // many batches of subjects
    o.seed = 7;
    o.parameters.SortKind = sort_kind;
    bench::WriteSortedIndex(dir.At("GEN.IND"), o);
    const std::string index = test::ReadHostFile(dir.At("GEN.IND"));
    const std::string in_step = LinkedHtml(index, 0);
    ExpectLinksReachTheirEntries(in_step, 30);
    for (const unsigned threads : {1u, 3u}) {
      const std::string html = LinkedHtml(index, threads);
      EXPECT_EQ(html.size(), in_step.size()) << sort_kind << " " << threads;
      EXPECT_TRUE(html == in_step) << sort_kind << " " << threads;
    }
  }
}

// The first reading looks only at the lines that hold "ee", wherever they stand among the bytes
// the reader has at hand: a reference on a line longer than those is found too. A line it cannot
// read ends it quietly; the second reading, which reads every record, throws the failure of the
// first record that cannot be read.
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
  EXPECT_TRUE(std::regex_search(
      LinkedHtml(index), std::regex("<i>See also</i> <a href=\"#s[0-9a-f]{16}\">lights</a>")));

  // A byte 0 on a line with a See also; a quote left open on a line before one.
  const std::string nul(1, '\0');
  const std::string bad_ee =
      head + "\"quays\",\"\",\"See" + nul + " also lights\"\r\n" + "\"lights\",\"\",\"3\"\r\n";
  const std::string bad_before =
      head + "\"docks\",\"open\r\n\"quays\",\"\",\"See" + nul + " also lights\"\r\n";
  for (const auto& [bad, failure] :
       {std::pair{bad_ee, kErrorNulInRecord}, std::pair{bad_before, kErrorOpenQuote}}) {
    FileHeader header;
    ByteReader targets = ByteReader::FromString(bad);
    ASSERT_EQ(ReadFileHeader(targets, header).HeaderCheck, 0);
    HtmlLinks links(header, BuildFoldTable());
    EXPECT_NO_THROW(links.ReadTargets(targets));
    ByteReader subjects = ByteReader::FromString(bad);
    ReadFileHeader(subjects, header);
    try {
      links.ReadSubjects(subjects, true);
      ADD_FAILURE() << "a record that cannot be read was read";
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, failure);
    }
  }
}

TEST(HtmlLinks, ATargetThatNamesNoSubjectStaysPlain) {
  std::string index = test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND");
  index.resize(index.find("\r\n\"", index.find("USER'S DATA")) + 2);
  index +=
      "\"beacons\",\"\",\"See also lights; towers\"\r\n"
      "\"lights\",\"\",\"3\"\r\n";
  const std::string html = LinkedHtml(index);
  EXPECT_TRUE(std::regex_search(
      html, std::regex("<i>See also</i> <a href=\"#s[0-9a-f]{16}\">lights</a>; towers</li>")))
      << html;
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
  const std::string html = LinkedHtml(index);
  EXPECT_EQ(html.find("letter-Z"), std::string::npos) << html;
  ExpectLinksReachTheirEntries(html, 2);
}

}  // namespace
}  // namespace vx
