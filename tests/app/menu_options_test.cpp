// The options reached from the main menu as a user reaches them: digits typed at "Choice:", the
// operation's prompts answered, and the menu back at the end.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/startup.h"
#include "batch/batch_command.h"
#include "files/clock.h"
#include "screen/keys.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

std::string FixtureOf(const std::string& folder, const std::string& name) {
  std::ifstream in(std::string(VX_TESTS) + "/" + folder + "/fixtures/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << folder << "/" << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MenuOptionsTest : public ScreenTest {
 protected:
  MenuOptionsTest() {
    st.options.words = "white";
    st.drives.Map('C', tmp.path());
  }
  ~MenuOptionsTest() override { SetClockForTests(nullptr); }
  // Each field offers the last answer: Esc empties it before the answer is typed.
  void Answer(const std::string& text) { backend.Type("\x1b" + text + "\r"); }

  TempDir tmp;
};

TEST_F(MenuOptionsTest, OptionEightMergesEachFixturePairAndComesBackToTheMenu) {
  const DateTime clock{1994, 3, 15, 10, 20, 30};  // the date of the expected files
  SetClockForTests(&clock);
  for (const std::string stem : {"INTER", "COMB", "EQKEY", "RUNOUT", "HAND"}) {
    tmp.Write("BOOK/" + stem + "1.IND", FixtureOf("merge", stem + "1.IND"));
    tmp.Write("BOOK/" + stem + "2.IND", FixtureOf("merge", stem + "2.IND"));
    backend.Type("8");
    for (const std::string& a : {std::string("c:\\book"), stem + "1", std::string("c:\\book"),
                                 stem + "2", std::string("c:\\book"), "M" + stem})
      Answer(a);
    backend.Type("\r ");  // proceed past the overwrite warning; close the summary
  }
  ASSERT_TRUE(Run([&] { StartUp(st); }));
  for (const std::string stem : {"INTER", "COMB", "EQKEY", "RUNOUT", "HAND"})
    EXPECT_EQ(tmp.Read("BOOK/M" + stem + ".IND"), FixtureOf("merge", stem + ".EXP")) << stem;
  EXPECT_EQ(Row(1),
            "═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════");
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
}

TEST_F(MenuOptionsTest, OptionElevenConvertsAndComesBackToTheMenu) {
  const DateTime clock{1994, 3, 7, 14, 5, 9};  // the date of the expected file
  SetClockForTests(&clock);
  tmp.Write("OLD.IND", FixtureOf("convert", "records.old"));
  backend.Type("11");
  for (const char* a : {"c:\\", "old", "c:\\", "new"}) Answer(a);
  backend.Type("\r ");  // proceed; close "Done."
  ASSERT_TRUE(Run([&] { StartUp(st); }));
  EXPECT_EQ(tmp.Read("NEW.IND"), FixtureOf("convert", "records.ind"));
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
}

TEST_F(MenuOptionsTest, AConvertedFileIsRefusedByOptionNineUntilItIsSorted) {
  tmp.Write("OLD.IND", FixtureOf("convert", "records.old"));
  tmp.Write("NEW.PRT", "an older print file\r\n");
  std::vector<std::string> reports;
  backend.on_wait = [&](const ScreenModel& s) {
    if (RowBytes(s, 21).substr(35, 9) == "\xB4 Error \xC3") reports.push_back(RowUtf8(s, 22));
  };
  backend.Type("11");
  for (const char* a : {"c:\\", "old", "c:\\", "new"}) Answer(a);
  backend.Type("\r ");
  backend.Type("9");
  for (const char* a : {"c:\\", "new", "c:\\", "new"}) Answer(a);
  backend.Type("\r ");  // proceed past the overwrite warning; close the error box
  ASSERT_TRUE(Run([&] { StartUp(st); }));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "║ File is empty or unsorted.  It cannot be formatted." + std::string(26, ' ') + "║");
  EXPECT_EQ(tmp.Read("NEW.PRT"), "");  // emptied before the header was checked
  EXPECT_NE(tmp.Read("NEW.IND").find("\"Unsorted\""), std::string::npos);
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
}

// A converted file, which options 8 and 9 refuse as unsorted, is taken by both once
// `vellumax sort` has sorted it: the whole path of an old index through the program.
TEST_F(MenuOptionsTest, AConvertedFileSortedIsTakenByOptionsEightAndNine) {
  std::vector<std::string> reports;
  bool mismatch = false;
  backend.on_wait = [&](const ScreenModel& s) {
    if (RowBytes(s, 21).substr(35, 9) == "\xB4 Error \xC3") reports.push_back(RowUtf8(s, 22));
    mismatch |= RowUtf8(s, 3).find("MISMATCHED") != std::string::npos;
  };
  tmp.Write("OLD.IND", FixtureOf("convert", "records.old"));
  backend.Type("11");
  for (const char* a : {"c:\\", "old", "c:\\", "new"}) Answer(a);
  backend.Type("\r ");  // proceed; close "Done."
  ASSERT_TRUE(Run([&] { StartUp(st); }));
  ASSERT_NE(tmp.Read("NEW.IND").find("\"Unsorted\""), std::string::npos);

  testing::internal::CaptureStderr();
  const int status = RunBatchCommand({"sort", tmp.At("NEW.IND"), tmp.At("SORTED.IND"), "--quiet"});
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(status, 0) << err;
  const std::string sorted = tmp.Read("SORTED.IND");
  EXPECT_NE(sorted.find("\"Sorted\""), std::string::npos);
  tmp.Write("COPY.IND", sorted);
  tmp.Write("SORTED.PRT", "an older print file\r\n");

  backend.Type("9");
  for (const char* a : {"c:\\", "sorted", "c:\\", "sorted"}) Answer(a);
  backend.Type("\r\r ");    // the overwrite warning; the settings as shown; the report
  backend.Key(keys::kF10);  // the view-or-print menu back to the main menu
  backend.Type("8");
  for (const char* a : {"c:\\", "sorted", "c:\\", "copy", "c:\\", "merged"}) Answer(a);
  backend.Type("\r ");  // proceed past the overwrite warning; close the summary
  ASSERT_TRUE(Run([&] { StartUp(st); }));
  EXPECT_TRUE(reports.empty()) << reports.front();
  EXPECT_FALSE(mismatch);
  EXPECT_NE(tmp.Read("SORTED.PRT"), "an older print file\r\n");
  EXPECT_NE(tmp.Read("SORTED.PRT").find("Smith"), std::string::npos);
  EXPECT_NE(tmp.Read("MERGED.IND").find("N/A [this is a merged file]"), std::string::npos);
  EXPECT_EQ(Row(14), std::string(12, ' ') + "Choice:");
}

}  // namespace
}  // namespace vx::test
