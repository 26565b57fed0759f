// Print files of records of every shape and mark, under settings that reach every step of the
// layout, compared byte for byte with the files the program wrote before its record reading and
// layout were made to work on the fields in place (fixtures/mixed).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "files/byte_reader.h"
#include "format/print_file_writer.h"
#include "indexfile/file_header.h"

namespace vx {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/mixed/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct MixedCase {
  const char* input;
  const char* expected;
  FormatSettings settings;
};

// The settings by their stored numbers.
FormatSettings With(std::int16_t chars, std::int16_t turnover, std::int16_t spacing,
                    std::int16_t initials, std::int16_t divider, std::int16_t style,
                    std::int16_t indent, std::int16_t prefix, std::int16_t separation) {
  FormatSettings s;
  s.CharsPerLine = chars;
  s.LineTurnover = turnover;
  s.VerticalSpacing = static_cast<VerticalSpacing>(spacing);
  s.InitialsStyle = static_cast<InitialsStyle>(initials);
  s.DividerStyle = static_cast<DividerStyle>(divider);
  s.SubheadingStyle = static_cast<SubheadingStyle>(style);
  s.SubheadingIndent = indent;
  s.SubheadingPrefix = static_cast<SubheadingPrefix>(prefix);
  s.SubjectSeparation = static_cast<SubjectSeparation>(separation);
  return s;
}

TEST(MixedRecordsTest, PrintFilesMatchThoseWrittenBefore) {
  // MIXED.IND is one alphabet, MIXEDNS.IND names and subjects.
  const MixedCase cases[] = {
      {"MIXED.IND", "MIXDEF.PRT", With(65, 8, 1, 2, 1, 0, 4, 0, 1)},
      {"MIXED.IND", "MIX30.PRT", With(30, 8, 1, 2, 1, 0, 4, 0, 1)},
      {"MIXED.IND", "MIXUNL.PRT", With(kUnlimitedWidth, 8, 1, 2, 1, 0, 4, 0, 1)},
      {"MIXED.IND", "MIXRUNIN.PRT", With(30, 8, 1, 1, 1, 1, 4, 0, 1)},
      {"MIXED.IND", "MIXBLANK.PRT", With(72, 8, 2, 2, 2, 0, 8, 1, 1)},
      {"MIXED.IND", "MIXTURN.PRT", With(31, 2, 1, 1, 1, 0, 2, 1, 1)},
      {"MIXEDNS.IND", "MIXNSPG.PRT", With(65, 8, 1, 2, 1, 1, 4, 0, 2)},
      {"MIXEDNS.IND", "MIXNSLN.PRT", With(40, 8, 3, 2, 1, 0, 4, 0, 1)},
  };
  for (const MixedCase& c : cases) {
    ByteReader in = ByteReader::FromString(Fixture(c.input));
    FileHeader header;
    ASSERT_EQ(ReadFileHeader(in, header).HeaderCheck, 0) << c.input;
    StringSink out;
    const PrintFileCounts counts = WritePrintFileBody(
        in, c.settings, BreakStateForFileStatus(header.FileStatus), BuildFoldTable(), out);
    EXPECT_EQ(counts.Records, 150) << c.expected;
    EXPECT_TRUE(out.text == Fixture(c.expected)) << c.expected;
  }
}

}  // namespace
}  // namespace vx
