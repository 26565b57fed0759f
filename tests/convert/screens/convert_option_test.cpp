// Option 11 on the memory screen: the prompts, the progress rows, the end, and the restart after
// an error report, on a real directory tree mapped to drive D:.
#include "convert/screens/convert_option.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/screens/display_path.h"
#include "files/clock.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DisplayFileNameTest, ShortensDirectoriesBelowTheFirstLevel) {
  const char* cases[][3] = {
      {"C:\\BOOK\\PART1\\", "X.IND", "C:\\BOOK\\\xF9\xF9\xF9\xF9\\X.IND"},
      {"C:\\A\\B\\C\\", "X.IND", "C:\\A\\\xF9\xF9\xF9\xF9\\X.IND"},
      {"C:\\BOOK\\", "X.IND", "C:\\BOOK\\X.IND"},
      {"C:\\", "X.IND", "C:\\X.IND"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayFileName(c[0], c[1]), c[2]) << c[0];
}

class ConvertOptionTest : public ScreenTest {
 protected:
  void SetUp() override {
    const DateTime fixed{1994, 3, 7, 14, 5, 9};
    SetClockForTests(&fixed);
    tmp.Write("BOOK/PART1/OLD.IND", Fixture("records.old"));
    st.drives.Map('D', tmp.path());
    // The first line of every error report shown.
    backend.on_wait = [this](const ScreenModel& s) {
      if (RowBytes(s, 21).substr(35, 9) != "\xB4 Error \xC3") return;
      std::string line = RowBytes(s, 22).substr(2, 77);
      line.erase(line.find_last_not_of(' ') + 1);
      reports.push_back(Cp437ToUtf8(line));
    };
  }
  void TearDown() override { SetClockForTests(nullptr); }

  // Each field is emptied with Esc first, since it offers the last answer.
  void TypeInput(const std::string& dir, const std::string& name) {
    backend.Type("\x1b" + dir + "\r");
    backend.Type("\x1b" + name + "\r");
  }
  void TypeFiles(const std::string& in_dir, const std::string& in_name, const std::string& out_dir,
                 const std::string& out_name) {
    TypeInput(in_dir, in_name);
    TypeInput(out_dir, out_name);
  }
  // Runs the option; true when it ended at the menu through "Re-initializing ...".
  bool RunToMenu() {
    bool at_menu = false;
    Run([&] {
      try {
        RunConversionOption(st);
      } catch (const MenuAbort&) {
        at_menu = true;
      }
    });
    return at_menu;
  }

  TempDir tmp;
  std::vector<std::string> reports;
};

TEST_F(ConvertOptionTest, IntroAndInputPrompt) {
  TypeInput("d:\\book\\part1", "old");
  EXPECT_TRUE(Run([&] { RunConversionOption(st); }));
  EXPECT_NE(Row(1).find("╡ Option 11 - CONVERT AN OLD .IND FILE ╞"), std::string::npos);
  EXPECT_EQ(Row(3), " This utility will convert old-style (pre-8.00) .IND files to the");
  EXPECT_EQ(Row(4), " format required by the current versions (8.02) of SCRIVO and VELLUMAX.");
  EXPECT_NE(Row(6).find("All input/output files must bear the extension .IND"), std::string::npos);
  EXPECT_EQ(Row(8), " Path and filename of old-style input file -");
  EXPECT_EQ(Row(9), "►D:\\BOOK\\PART1\\OLD.IND◄");
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(Row(11), " Enter the drive and subdirectory [ e.g. B:\\AUTHOR\\BOOK ]");
  EXPECT_EQ(Row(12), " on which you wish to write the converted file.");
}

TEST_F(ConvertOptionTest, OutputPromptAndOverwriteWarning) {
  TypeInput("d:\\book\\part1", "old");
  backend.Type("\x1b\r");  // the output directory: empty is refused
  backend.Type(" ");
  TypeInput("d:\\book", "new");
  EXPECT_TRUE(Run([&] { RunConversionOption(st); }));
  EXPECT_EQ(reports, std::vector<std::string>{"Drive:\\path is invalid."});
  EXPECT_EQ(Row(11), " Path and filename of converted output file -");
  EXPECT_EQ(Row(12), "►D:\\BOOK\\NEW.IND◄");
  EXPECT_EQ(Row(13), "");
  EXPECT_EQ(Row(14), " WARNING: If there already is a file named `NEW.IND' in the");
  EXPECT_EQ(Row(15), "          designated subdirectory, it will be overwritten!");
  EXPECT_EQ(Row(16), "");
  EXPECT_NE(Row(17).find("Press <Enter> to proceed; <F10> to cancel."), std::string::npos);
}

TEST_F(ConvertOptionTest, ProgressRowsCountsAndDone) {
  struct Case {
    const char* what;
    const char* out_dir;
    const char* out_host;  // the output as a host path inside the tree
    bool word_file;        // an IGNORE.DEF beside the output
    const char* writing_row;
    const char* words_row;
    const char* expected;  // fixture of the output
  };
  const Case cases[] = {
      {"built-in words", "d:\\book", "BOOK/NEW.IND", false, "    Writing file: D:\\BOOK\\NEW.IND",
       "    File \"IGNORE.DEF\" not found.  Using default settings.", "records.ind"},
      {"word file beside the output", "d:\\", "NEW.IND", true, "    Writing file: D:\\NEW.IND",
       "    Using user-specified words in \"IGNORE.DEF\".", "records-words.ind"},
  };
  for (const Case& c : cases) {
    if (c.word_file) tmp.Write("IGNORE.DEF", "Zeta\r\nalpha\r\n");
    TypeFiles("d:\\book\\part1", "old", c.out_dir, "new");
    backend.Type("\r");  // proceed
    backend.Type(" ");   // after "Done."
    EXPECT_FALSE(Run([&] { RunConversionOption(st); })) << c.what << ": did not return";
    EXPECT_TRUE(reports.empty()) << c.what;
    EXPECT_EQ(Row(2), "") << c.what;
    EXPECT_EQ(Row(4), "    Reading file: D:\\BOOK\\∙∙∙∙\\OLD.IND") << c.what;
    EXPECT_EQ(Row(5), "    Reading record #12") << c.what;
    EXPECT_EQ(Row(7), c.writing_row) << c.what;
    EXPECT_EQ(Row(8), "    Writing record #12") << c.what;
    EXPECT_EQ(Row(10), c.words_row) << c.what;
    EXPECT_EQ(Row(12), "    Done.") << c.what;
    EXPECT_EQ(Row(25), "") << c.what;
    EXPECT_FALSE(st.ExitArmed) << c.what;
    EXPECT_EQ(tmp.Read(c.out_host), Fixture(c.expected)) << c.what;
    EXPECT_EQ(tmp.Read("BOOK/PART1/OLD.IND"), Fixture("records.old")) << c.what;
  }
}

// Nothing waits for a key while the records are converted, so the progress rows must be put on
// the display by the run itself: once when they are drawn, and with the counts as they grow.
TEST_F(ConvertOptionTest, ProgressRowsReachTheDisplayWhileConverting) {
  std::string old = Fixture("records.old") + "\r\n";  // its last line has no line end
  for (int i = 12; i < 1500; ++i) old += "\"Subject " + std::to_string(i) + "\",\"\",\"1\"\r\n";
  tmp.Write("BIG.IND", old);
  std::vector<std::string> shown;  // rows 5 and 8 of each screen put on the display
  backend.on_present = [&](const ScreenModel& s) {
    shown.push_back(RowUtf8(s, 5) + "|" + RowUtf8(s, 8));
  };
  TypeFiles("d:\\", "big", "d:\\", "new");
  backend.Type("\r");  // proceed
  backend.Type(" ");   // after "Done."
  EXPECT_FALSE(Run([&] { RunConversionOption(st); }));
  EXPECT_EQ(Row(5), "    Reading record #1500");
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], "    Reading record #0|    Writing record #0");
  EXPECT_EQ(shown[1], "    Reading record #1024|    Writing record #1024");
}

TEST_F(ConvertOptionTest, ErrorReportThenTheOptionStartsAgain) {
  st.drives.Map('E', tmp.At("BOOK/PART1"));
  tmp.Write("BOOK/CURRENT.IND", Fixture("records.ind"));
  struct Case {
    const char* what;
    const char* in_dir;
    const char* in_name;
    const char* out_dir;
    const char* out_name;
    const char* report;
  };
  const Case cases[] = {
      {"output named as the input", "d:\\book\\part1", "old", "d:\\book\\part1", "old",
       "Output file cannot have same name as input file."},
      {"output the input through another drive", "d:\\book\\part1", "old", "e:\\", "old",
       "Output file cannot have same name as input file."},
      {"input in the current layout", "d:\\book", "current", "d:\\book", "new",
       "Input file is not an old .IND file."},
  };
  for (const Case& c : cases) {
    reports.clear();
    TypeFiles(c.in_dir, c.in_name, c.out_dir, c.out_name);
    backend.Type("\r");  // proceed
    backend.Type(" ");   // close the report
    EXPECT_TRUE(Run([&] { RunConversionOption(st); })) << c.what;
    EXPECT_EQ(reports, std::vector<std::string>{c.report}) << c.what;
    // Started again: the first screen, waiting in the input directory field.
    EXPECT_EQ(Row(3), " This utility will convert old-style (pre-8.00) .IND files to the")
        << c.what;
    EXPECT_EQ(Row(8), " Enter the drive and subdirectory [ e.g. B:\\AUTHOR\\BOOK ]") << c.what;
    EXPECT_EQ(tmp.Read("BOOK/PART1/OLD.IND"), Fixture("records.old")) << c.what;
    EXPECT_EQ(tmp.Read("BOOK/CURRENT.IND"), Fixture("records.ind")) << c.what;
  }
}

TEST_F(ConvertOptionTest, FileOfFewerThanSixLinesEndsAtTheMenu) {
  tmp.Write("BOOK/SHORT.IND", "1\r\n2\r\n3\r\n");
  TypeFiles("d:\\book", "short", "d:\\book", "new");
  backend.Type("\r");
  backend.Type(" ");
  EXPECT_TRUE(RunToMenu());
  EXPECT_EQ(reports, std::vector<std::string>{"Error code: 62"});
  EXPECT_NE(Row(10).find("Re-initializing ..."), std::string::npos);
  EXPECT_EQ(tmp.Read("BOOK/SHORT.IND"), "1\r\n2\r\n3\r\n");
}

}  // namespace
}  // namespace vx::test
