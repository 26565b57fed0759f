// The print file that option 9 writes, byte for byte, for each way of answering the settings
// screen. The expected files beside the test were laid out by hand from the layout rules.
#include "format/print_file_writer.h"
#include "format_run_harness.h"

namespace vx::test {
namespace {

struct OutputCase {
  const char* name;
  const char* input;
  // Keys from the settings question to the confirmation (Merged: chars, turnover, spacing,
  // initials, divider, style, indent, prefix; Names/Subjects: the separation first).
  const char* settings_keys;
  const char* expected;
};

const OutputCase kCases[] = {
    {"default settings", "MERGED.IND", "\r", "DEFAULT.PRT"},
    {"names and subjects, four lines", "NAMES.IND", "\r", "NSLINES.PRT"},
    {"names and subjects, new page", "NAMES.IND", "nn\r\r\r\r\r\r\r\r\r", "NSPAGE.PRT"},
    {"run-in", "MERGED.IND", "n\r\r\r\r\rr\r", "RUNIN.PRT"},
    {"unlimited width", "MERGED.IND", "n0\r\r\r\r\r\r\r", "UNLIM.PRT"},
    {"double spacing", "MERGED.IND", "n\r\rd\r\r\r\r\r\r", "DOUBLE.PRT"},
    {"separate initials", "MERGED.IND", "n\r\r\rs\r\r\r\r\r", "SEPINIT.PRT"},
    {"blankspace divider", "MERGED.IND", "n\r\r\r\rb\r\r\r\r", "BLANK.PRT"},
    {"prefix yes", "MERGED.IND", "n\r\r\r\r\r\r\ry\r", "PREFIX.PRT"},
};

class FormatRunOutputTest : public FormatRunTest,
                            public ::testing::WithParamInterface<OutputCase> {};

TEST_P(FormatRunOutputTest, PrintFileMatchesTheHandLaidOutFile) {
  const OutputCase& c = GetParam();
  tmp.Write(c.input, RunFixture(c.input));
  tmp.Write("OUT.PRT", "an older print file, longer than nothing\r\n");
  TypeFiles(c.input, "OUT");
  backend.Type(c.settings_keys);
  backend.Type(" ");        // the report's space bar
  backend.Key(keys::kF10);  // the view-or-print menu back to the main menu
  ASSERT_TRUE(RunProgram());
  EXPECT_TRUE(reports.empty()) << reports.front();
  EXPECT_EQ(tmp.Read("OUT.PRT"), RunFixture(c.expected));
  // Back at the main menu.
  EXPECT_NE(Row(1).find("VELLUMAX PROFESSIONAL 8.02"), std::string::npos);
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
}

INSTANTIATE_TEST_SUITE_P(Settings, FormatRunOutputTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The title line of an index without records at each kind of width: (width - 5) / 2 + 6, a half
// going to the even column, or 39 for the unlimited width; then three empty lines and nothing else.
TEST(PrintFileTitleTest, IndexStartsAtTheColumnOfTheLineWidth) {
  const int cases[][2] = {{30, 18}, {31, 19}, {32, 20}, {65, 36}, {72, 40}, {kUnlimitedWidth, 39}};
  for (const auto& [width, column] : cases) {
    FormatSettings settings = DefaultFormatSettings();
    settings.CharsPerLine = static_cast<std::int16_t>(width);
    ByteReader in = ByteReader::FromString("");
    StringSink out;
    const PrintFileCounts counts =
        WritePrintFileBody(in, settings, kNoSubjectBreak, BuildFoldTable(), out);
    EXPECT_EQ(out.text, std::string(column - 1, ' ') + "INDEX\r\n\r\n\r\n\r\n")
        << "width " << width;
    EXPECT_EQ(counts.Records, 0) << "width " << width;
  }
}

}  // namespace
}  // namespace vx::test
