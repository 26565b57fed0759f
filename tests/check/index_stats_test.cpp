// The figures of an index: its counts, the headings with the most page citations, and the lines
// and pages of its print file, which must be those of the print file vellumax format writes.
#include "check/index_stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "check/check_index.h"
#include "check/check_report.h"
#include "check_harness.h"
#include "format/print_file_writer.h"

namespace vx {
namespace {

using test::Rec;

// Runs the check for its figures and drops the findings. The header has to be read first, because
// the records are read on from where it ends in the same reader. The check fills the local stats
// through the pointer in the extras, so they must outlive the call.
IndexStats StatsOf(const std::string& text, const FormatSettings& settings, double last_page = 0) {
  ByteReader in = ByteReader::FromString(text);
  const FileHeader header = ReadCheckedHeader(in);
  CheckExtras extras;
  IndexStats stats;
  extras.Stats = &stats;
  extras.StatsSettings = settings;
  CheckOptions options;
  options.LastPage = last_page;
  CheckIndexRecords(
      in, header, options, [](const Finding&) {}, {}, extras);
  return stats;
}

// The print file's lines and its pages as the printer pages them.
std::pair<std::uint64_t, std::uint64_t> PrintFileOf(const std::string& text,
                                                    const FormatSettings& settings) {
  // Builds the figures a second way, by writing the real print file and paging it, so that the
  // counts of the check are compared with the writer's own output.
  ByteReader in = ByteReader::FromString(text);
  const FileHeader header = ReadCheckedHeader(in);
  StringSink print;
  WritePrintFileBody(in, settings, BreakStateForFileStatus(header.FileStatus), BuildFoldTable(),
                     print);
  std::uint64_t lines = 0, pages = 0;
  PrinterPage page;
  StringSink printer;
  // The count goes up in the loop header, so a line the printer skips is still a line of the print
  // file. The split relies on every line ending in CR LF.
  for (std::size_t at = 0; at < print.text.size(); ++lines) {
    const std::size_t end = print.text.find("\r\n", at);
    const std::string line = print.text.substr(at, end - at);
    at = end + 2;
    if (SkipsLine(page, line)) continue;
    SendPrintLine(page, printer, line);
  }
  // The last page is seldom full. It has to be ejected before the form feeds are counted, or it
  // would be missing from the pages.
  EjectPartialPage(page, printer);
  // A form feed in the printer's output stands for one finished page. The loop after this takes
  // off those that came from the print file's own lines.
  for (const char c : printer.text) pages += c == '\x0c';
  // A line that is a form feed itself is sent as any other line.
  for (std::size_t at = 0; (at = print.text.find("\x0c\r\n", at)) != std::string::npos; ++at)
    --pages;
  return {lines, pages};
}

TEST(IndexStats, CountsThePrintFileAsTheFormatWritesIt) {
  // Opened as binary so that the line ends and the bytes above 127 arrive unchanged.
  std::ifstream file(std::string(VX_TESTS) + "/../examples/COAST.IND", std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(file)), {});
  FormatSettings narrow = DefaultFormatSettings();
  // Thirty characters force long entries to wrap and double spacing adds lines, so both counts
  // depend on the layout and not just on the number of records.
  narrow.CharsPerLine = 30;
  narrow.VerticalSpacing = VerticalSpacing::kDouble;
  FormatSettings run_in = DefaultFormatSettings();
  run_in.SubheadingStyle = SubheadingStyle::kRunIn;
  FormatSettings unlimited = DefaultFormatSettings();
  unlimited.CharsPerLine = kUnlimitedWidth;
  const std::string names = test::CheckHeader("Sorted", test::kNamesWords) + Rec("Paris", "", "1") +
                            Rec("apples", "", "2");
  FormatSettings by_page = DefaultFormatSettings();
  by_page.SubjectSeparation = SubjectSeparation::kNewPage;
  // The index member is a reference, so the sample and the names text are kept in variables that
  // live as long as the table.
  const struct {
    const char* what;
    const std::string& index;
    FormatSettings settings;
  } cases[] = {
      {"the sample", sample, DefaultFormatSettings()},
      {"narrow, double", sample, narrow},
      {"run-in", sample, run_in},
      {"unlimited", sample, unlimited},
      {"names, then subjects", names, DefaultFormatSettings()},
      {"a new page for the subjects", names, by_page},
  };
  for (const auto& c : cases) {
    const IndexStats stats = StatsOf(c.index, c.settings);
    // Without a layout the line and page figures mean nothing, so the case stops here.
    ASSERT_TRUE(stats.PrintFile) << c.what;
    const auto [lines, pages] = PrintFileOf(c.index, c.settings);
    EXPECT_EQ(stats.PrintLines, lines) << c.what;
    EXPECT_EQ(stats.PrintPages, pages) << c.what;
  }
  // The sample fills several pages.
  EXPECT_GT(StatsOf(sample, narrow).PrintPages, 5u);
}

TEST(IndexStats, CountsEntriesLocatorsAndReferences) {
  const std::string index =
      test::CheckHeader() + Rec("anchors", "", "3, 9, ix") + Rec("beacons", "", "See lights") +
      Rec("gales", "", "000") + Rec("gales", "of 1881", "1, 4, 7-9, 12, , 20; see also storms") +
      Rec("gales", "damage", "2") + Rec("lights", "", "5, coffee also") + Rec("storms", "", "1");
  const IndexStats s = StatsOf(index, DefaultFormatSettings(), 50);
  EXPECT_EQ(s.Entries, 5u);
  EXPECT_EQ(s.Subheadings, 2u);
  // In file order: "anchors" has 3, "of 1881" has 5 with the range as one and the empty citation
  // left out, "damage" has 1, "lights" has 2 because "coffee also" counts as a citation, and
  // "storms" has 1. "000" adds nothing.
  EXPECT_EQ(s.Locators, 3u + 5u + 1u + 2u + 1u);
  EXPECT_EQ(s.CrossReferences, 2u);  // "coffee also" is none
  ASSERT_EQ(s.Longest.size(), 5u);
  EXPECT_EQ(s.Longest[0].Heading, "gales, of 1881");
  EXPECT_EQ(s.Longest[0].Locators, 5u);
  EXPECT_EQ(s.Longest[0].Line, 16u);
  EXPECT_EQ(s.Longest[1].Heading, "anchors");
  EXPECT_EQ(s.Longest[2].Heading, "lights");  // two of them, before the earlier ones of one
  EXPECT_EQ(s.Longest[3].Heading, "gales, damage");
  // "damage" and "storms" have one citation each and keep their file order. Headings without any,
  // such as "beacons", are not listed.
  EXPECT_EQ(s.Longest[4].Heading, "storms");

  const std::string text = StatsText(s);
  // 12 locators over the 50 pages given as the last page make 0.24.
  EXPECT_NE(text.find("  locators a page      0.24 (of 50 pages)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  most locators        5 gales, of 1881 (line 16)\n"
                      "                       3 anchors (line 13)\n"),
            std::string::npos)
      << text;
  const std::string json = CountsJson(CheckCounts{}, &s);
  EXPECT_NE(json.find(",\"stats\":{\"entries\":5,\"subheadings\":2,\"locators\":12,"
                      "\"cross_references\":2,\"locators_a_page\":0.24,\"most_locators\":[{"
                      "\"line\":16,\"heading\":\"gales, of 1881\",\"locators\":5},"),
            std::string::npos)
      << json;

  // A file not marked Sorted is not laid out.
  const IndexStats unsorted =
      StatsOf(test::CheckHeader("Unsorted") + Rec("b", "", "1"), DefaultFormatSettings());
  // The records are still counted, but without a sorted file there are no print figures, and the
  // text says so.
  EXPECT_FALSE(unsorted.PrintFile);
  EXPECT_NE(StatsText(unsorted).find("not laid out"), std::string::npos);
}

}  // namespace
}  // namespace vx
