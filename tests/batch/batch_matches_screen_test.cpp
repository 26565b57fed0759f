// The batch commands write the very bytes the screen options write for the same inputs and
// settings (with the clock fixed, since every header is dated).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "batch/batch_command.h"
#include "convert/screens/convert_option.h"
#include "files/clock.h"
#include "format/print_file_writer.h"
#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "merge/screens/merge_option.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

std::string FixtureOf(const std::string& folder, const std::string& name) {
  std::ifstream in(std::string(VX_TESTS) + "/" + folder + "/fixtures/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << folder << "/" << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The print file of `index` laid out under `settings`, without a screen or a command.
std::string LaidOut(const std::string& index, const FormatSettings& settings) {
  ByteReader in = ByteReader::FromString(index);
  FileHeader header;
  EXPECT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
  StringSink out;
  WritePrintFileBody(in, settings, BreakStateForFileStatus(header.FileStatus), BuildFoldTable(),
                     out);
  return out.text;
}

class BatchMatchesScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    const DateTime fixed{2026, 12, 22, 9, 30, 0};
    SetClockForTests(&fixed);
    st.drives.Map('D', tmp.path());
  }
  void TearDown() override { SetClockForTests(nullptr); }

  // Runs the batch command quietly and expects it to succeed.
  void RunBatch(const std::vector<std::string>& args) {
    testing::internal::CaptureStderr();
    int status = RunBatchCommand(args);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err;
  }

  TempDir tmp;
};

TEST_F(BatchMatchesScreenTest, Convert) {
  tmp.Write("OLD/OLD.IND", FixtureOf("convert", "records.old"));
  tmp.Write("NEW/IGNORE.DEF", "zeta\r\nAlpha\r\n\r\nthe\r\n");
  backend.Type(
      "\x1b"
      "d:\\old\r"
      "\x1b"
      "old\r"
      "\x1b"
      "d:\\new\r"
      "\x1b"
      "screen\r");
  backend.Type("\r ");  // proceed; close "Done."
  Run([&] { RunConversionOption(st); });
  ASSERT_NE(tmp.Read("NEW/SCREEN.IND"), "<missing>");
  RunBatch({"convert", tmp.At("OLD/OLD.IND"), tmp.At("NEW/BATCH.IND"), "--quiet"});
  EXPECT_EQ(tmp.Read("NEW/BATCH.IND"), tmp.Read("NEW/SCREEN.IND"));
  EXPECT_NE(tmp.Read("NEW/BATCH.IND").find("\"alpha\",\"the\",\"zeta\""), std::string::npos);
}

TEST_F(BatchMatchesScreenTest, MergeOfEachFixturePair) {
  st.FoldTable = BuildFoldTable();
  for (const char* stem : {"INTER", "COMB", "EQKEY", "RUNOUT", "HAND"}) {
    const std::string s = stem;
    tmp.Write(s + "1.IND", FixtureOf("merge", s + "1.IND"));
    tmp.Write(s + "2.IND", FixtureOf("merge", s + "2.IND"));
    for (const std::string& answer :
         {std::string("d:\\"), s + "1", std::string("d:\\"), s + "2", std::string("d:\\"), "S" + s})
      backend.Type("\x1b" + answer + "\r");
    backend.Type("\r ");  // proceed; close the summary
    Run([&] { RunMergeOption(st); });
    ASSERT_NE(tmp.Read("S" + s + ".IND"), "<missing>") << s;
    RunBatch({"merge", tmp.At(s + "1.IND"), tmp.At(s + "2.IND"), tmp.At("B" + s + ".IND"), "-q"});
    EXPECT_EQ(tmp.Read("B" + s + ".IND"), tmp.Read("S" + s + ".IND")) << s;
  }
}

// The print files option 9 writes for these inputs and settings are kept beside the format tests;
// the command with the same settings must write the same bytes.
TEST_F(BatchMatchesScreenTest, FormatWithEachSetting) {
  struct Case {
    const char* input;
    std::vector<std::string> options;
    const char* expected;
  } cases[] = {
      {"MERGED.IND", {}, "DEFAULT.PRT"},
      {"NAMES.IND", {}, "NSLINES.PRT"},
      {"NAMES.IND", {"--separation", "page"}, "NSPAGE.PRT"},
      {"MERGED.IND", {"--subheadings", "run-in"}, "RUNIN.PRT"},
      {"MERGED.IND", {"--chars", "0"}, "UNLIM.PRT"},
      {"MERGED.IND", {"--spacing", "double"}, "DOUBLE.PRT"},
      {"MERGED.IND", {"--initials", "separate"}, "SEPINIT.PRT"},
      {"MERGED.IND", {"--divider", "blank"}, "BLANK.PRT"},
      {"MERGED.IND", {"--prefix", "yes"}, "PREFIX.PRT"},
  };
  for (const Case& c : cases) {
    tmp.Write(c.input, FixtureOf("format", std::string("run/") + c.input));
    std::vector<std::string> args = {"format", tmp.At(c.input), tmp.At("OUT.PRT"), "--quiet"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    RunBatch(args);
    EXPECT_EQ(tmp.Read("OUT.PRT"), FixtureOf("format", std::string("run/") + c.expected))
        << c.expected;
  }
}

// One answer to a field of the settings screen: the keys typed there, the settings it leaves,
// and the ways of giving the same answer as options (more than one where the screen sets the
// value itself: the option may be left out or name that value).
struct FieldAnswer {
  std::string keys;
  std::string said;  // for the failure message
  std::vector<std::vector<std::string>> options;
  FormatSettings after;
};

// Every way through the turnover, indent and prefix fields of the settings screen, for the
// default width and the unlimited one: each typed turnover and Enter; each typed indent and
// Enter, which keeps 4 also above a lower turnover; Y, N and Enter at the prefix; and the indent
// and prefix the screen sets without asking. Option 9 answered with the keys, and the command
// with each equivalent set of options, must write the very same print file, and it must be the
// file of the settings the answers stand for. The index shows each setting: subheadings (indent
// and prefix) and paragraphs that turn over.
TEST_F(BatchMatchesScreenTest, FormatForEveryTurnoverIndentAndPrefixTheScreenGives) {
  st.options.words = "white";  // no colour question at start-up
  const std::string index = FixtureOf("format", "run/MERGED.IND");
  tmp.Write("MERGED.IND", index);
  using Options = std::vector<std::vector<std::string>>;

  // The chars/line and turnover answers.
  std::vector<FieldAnswer> widths;
  widths.push_back({"\r\r", "chars Enter, turnover Enter", {{}}, FormatSettings{}});
  for (int t = 1; t <= 8; ++t) {
    FormatSettings s;
    s.LineTurnover = static_cast<std::int16_t>(t);
    widths.push_back({"\r" + std::to_string(t),
                      "chars Enter, turnover " + std::to_string(t),
                      {{"--turnover", std::to_string(t)}},
                      s});
  }
  FormatSettings unlimited;
  unlimited.CharsPerLine = kUnlimitedWidth;
  widths.push_back({"0", "chars 0, no turnover", {{"--chars", "0"}}, unlimited});

  // The indent answers after a width: typed 1 up to the turnover (8 when unlimited) and Enter, or
  // indent 1 without a question when the turnover is 1.
  auto indents = [](const FormatSettings& before) {
    const bool limited = before.CharsPerLine != kUnlimitedWidth;
    const int most = limited ? before.LineTurnover : 8;
    std::vector<FieldAnswer> out;
    FormatSettings s = before;
    if (most == 1) {
      s.SubheadingIndent = 1;
      out.push_back({"", "indent set to 1", Options{{}, {"--indent", "1"}}, s});
      return out;
    }
    for (int i = 1; i <= most; ++i) {
      s.SubheadingIndent = static_cast<std::int16_t>(i);
      out.push_back({std::to_string(i), "indent " + std::to_string(i),
                     Options{{"--indent", std::to_string(i)}}, s});
    }
    out.push_back({"\r", "indent Enter", Options{{}}, before});
    return out;
  };
  // The prefix answers after an indent: Yes without a question when the width is limited and the
  // indent equals the turnover, else Y, N or Enter (which keeps No).
  auto prefixes = [](const FormatSettings& before) {
    const bool limited = before.CharsPerLine != kUnlimitedWidth;
    FormatSettings yes = before;
    yes.SubheadingPrefix = SubheadingPrefix::kYes;
    if (limited && before.SubheadingIndent == before.LineTurnover)
      return std::vector<FieldAnswer>{
          {"", "prefix set to Yes", Options{{}, {"--prefix", "yes"}}, yes}};
    return std::vector<FieldAnswer>{
        {"y", "prefix Y", Options{{"--prefix", "yes"}}, yes},
        {"n", "prefix N", Options{{"--prefix", "no"}}, before},
        {"\r", "prefix Enter", Options{{}}, before},
    };
  };

  std::set<std::string> files;
  std::set<std::vector<int>> settings_seen;
  for (const FieldAnswer& width : widths) {
    for (const FieldAnswer& indent : indents(width.after)) {
      for (const FieldAnswer& prefix : prefixes(indent.after)) {
        const FormatSettings& expected = prefix.after;
        const std::string said = width.said + ", " + indent.said + ", " + prefix.said;
        // From the menu: the files, the question, the width, spacing to style by Enter, indent
        // and prefix, the confirmation, the report's space bar, F10 at the view-or-print menu,
        // and 7 at the menu to leave.
        backend.Type("9");
        for (const char* answer : {"d:\\", "MERGED", "d:\\", "SCREEN"})
          backend.Type(std::string("\x1b") + answer + "\r");
        backend.Type("\rn" + width.keys + "\r\r\r\r" + indent.keys + prefix.keys + "\r ");
        backend.Key(keys::kF10);
        backend.Type("7");
        std::filesystem::remove(tmp.At("SCREEN.PRT"));
        ASSERT_FALSE(Run([&] { StartUp(st); })) << said << ": the keys ran out";
        const std::string screen = tmp.Read("SCREEN.PRT");
        ASSERT_EQ(screen, LaidOut(index, expected)) << said;
        files.insert(screen);
        settings_seen.insert({expected.CharsPerLine, expected.LineTurnover,
                              expected.SubheadingIndent,
                              static_cast<int>(expected.SubheadingPrefix)});

        for (const auto& w : width.options)
          for (const auto& i : indent.options)
            for (const auto& p : prefix.options) {
              std::vector<std::string> args = {"format", tmp.At("MERGED.IND"), tmp.At("BATCH.PRT"),
                                               "--quiet"};
              for (const auto* option : {&w, &i, &p})
                args.insert(args.end(), option->begin(), option->end());
              std::filesystem::remove(tmp.At("BATCH.PRT"));
              RunBatch(args);
              std::string shown;
              for (std::size_t k = 4; k < args.size(); ++k) shown += " " + args[k];
              EXPECT_EQ(tmp.Read("BATCH.PRT"), screen) << said << " against" << shown;
            }
      }
    }
  }
  // Different settings gave different files, so a setting taken wrongly would have shown.
  EXPECT_EQ(files.size(), settings_seen.size());
}

}  // namespace
}  // namespace vx::test
