// The print file under each way of writing the citations (fixtures/choices: ranges whole or
// elided, consecutive pages joined, the front matter first, cross references as Chicago sets them,
// all of them at once, aligned and run-in, at two widths), compared byte for byte with the files
// the program wrote and that were read and checked by hand; and the Chicago See also of a subject
// with subheadings held until the subject ends, wherever it ends.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "files/byte_reader.h"
#include "format/print_file_writer.h"
#include "indexfile/file_header.h"
#include "layout_harness.h"

namespace vx {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/choices/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CitationChoices, PrintFilesMatchTheFilesCheckedByHand) {
  struct Case {
    const char* expected;
    LocatorStyle style;
    int chars = 65;
    bool run_in = false;
  };
  LocatorStyle full, elided, join, front, refs;
  full.Ranges = RangeStyle::kFull;
  elided.Ranges = RangeStyle::kChicago;
  join.JoinConsecutive = true;
  front.FrontMatter = FrontMatterStyle::kFirst;
  refs.CrossReferences = CrossReferenceStyle::kChicago;
  const Case cases[] = {
      {"CHFULL.PRT", full},
      {"CHELIDE.PRT", elided},
      {"CHJOIN.PRT", join},
      {"CHFRONT.PRT", front},
      {"CHREFS.PRT", refs},
      {"CHREFRUN.PRT", refs, 40, true},
      {"CHHOUSE.PRT", LocatorStyle::Chicago()},
      {"CHHOU30.PRT", LocatorStyle::Chicago(), 30},
  };
  const std::string index = Fixture("CHOICES.IND");
  for (const Case& c : cases) {
    ByteReader in = ByteReader::FromString(index);
    FileHeader header;
    ASSERT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
    const HeadingOrder order(header);
    LocatorStyle style = c.style;
    style.Order = &order;
    FormatSettings settings = DefaultFormatSettings();
    settings.CharsPerLine = static_cast<std::int16_t>(c.chars);
    if (c.run_in) settings.SubheadingStyle = SubheadingStyle::kRunIn;
    StringSink out;
    WritePrintFileBody(in, settings, style, BreakStateForFileStatus(header.FileStatus),
                       BuildFoldTable(), out);
    EXPECT_TRUE(out.text == Fixture(c.expected)) << c.expected << "\n" << out.text;
  }
}

// The lines of `entries` laid out under the Chicago cross references, without the margin.
std::string Laid(const std::vector<test::Entry>& entries, bool run_in = false,
                 SubjectBreakState breaks = kNoSubjectBreak) {
  FormatSettings settings = DefaultFormatSettings();
  if (run_in) settings.SubheadingStyle = SubheadingStyle::kRunIn;
  StringSink sink;
  LayoutState state;
  BeginLayout(state, settings, breaks, test::TestFoldTable(), sink);
  state.Locators.CrossReferences = CrossReferenceStyle::kChicago;
  for (const test::Entry& e : entries) LayOutRecord(state, e.subject, e.subheading, e.citations);
  FlushPendingLine(state);
  std::string text;
  for (std::size_t at = 0; at < sink.text.size();) {
    const std::size_t end = sink.text.find("\r\n", at);
    const std::string line = sink.text.substr(at, end - at);
    text += line.substr(line.size() < 7 ? line.size() : 7) + "|";
    at = end + 2;
  }
  return text;
}

TEST(CitationChoices, TheSeeAlsoOfASubjectWithSubheadingsEndsTheSubject) {
  // Alone, the subject keeps its See also; with subheadings, it goes last, indented as one,
  // before the next subject, the break of a Names/Subjects index, or the end of the file.
  EXPECT_EQ(
      Laid({{"Eads, James B.", "", "4, see also bridges"}, {"Eads, James B.", "early life", "1"}}),
      "Eads, James B., 4|    early life, 1|    See also bridges|");
  EXPECT_EQ(Laid({{"Eads, James B.", "", "4, see also bridges"}, {"ferries", "", "9"}}),
            "Eads, James B., 4. See also bridges|ferries, 9|");
  EXPECT_EQ(Laid({{"Eads", "", "See also bridges"}, {"Eads", "life", "1"}, {"Eads", "work", "2"}}),
            "Eads|    life, 1|    work, 2|    See also bridges|");
  EXPECT_EQ(Laid({{"Eads", "", "See also bridges"}}), "Eads. See also bridges|");
  EXPECT_EQ(Laid({{"Eads", "", "3, See also bridges"}, {"Eads", "life", "1"}, {"ferries", "", "9"}},
                 false, kSubjectBreakPending),
            "Eads, 3|    life, 1|    See also bridges|||||ferries, 9|");
  EXPECT_EQ(Laid({{"Eads", "", "3, See also bridges"}, {"Eads", "life", "1"}, {"ferries", "", "9"}},
                 true),
            "|Eads, 3; life, 1. See also bridges|ferries, 9|");
}

}  // namespace
}  // namespace vx
