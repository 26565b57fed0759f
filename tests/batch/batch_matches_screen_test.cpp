// The batch commands write the very bytes the screen options write for the same inputs and
// settings (with the clock fixed, since every header is dated).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "batch/batch_command.h"
#include "convert/screens/convert_option.h"
#include "files/clock.h"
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

}  // namespace
}  // namespace vx::test
