// The file prompts on a real directory tree mapped to drive D: the directory and name checks,
// the remembered defaults, and the notices around the prompts.
#include "dialogs/file_name_entry.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/screen_test.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

using keys::kEnter;
using keys::kEsc;
using keys::kF10;

// Runs the directory and file name prompts against a temporary tree that stands in for drive D.
// SetUp builds the tree, maps it and installs a wait hook that gathers the first line of error
// reports. A test queues its keys first, then calls the prompt, which reads them, and afterwards
// compares the returned name, the slot and remembered entries in `st`, the collected reports and
// the screen rows. Remembered answers last from one prompt to the next within a test, so the
// table-driven tests reset them or erase the offered text with Esc before typing.
class FileNameEntryTest : public ScreenTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vx_names_XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and `root_` may
    // be set only after the call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "BOOKS" / "SUB.DIR");
    fs::create_directories(root_ / "BOOKS" / "SUB");
    fs::create_directories(root_ / "ABCDEFGH.ABC");
    // Needs the directories made above: an ofstream creates the file but not its parent
    // directories.
    Touch("BOOKS/MYBOOK.IND");
    Touch("BOOKS/lower.ind");  // a file named in small letters
    Touch("BOOKS/SUB/X.IND");
    st.drives.Map('D', root_.string());
    // Every error report shown (each waits once, for the space bar): its first line.
    backend.on_wait = [this](const ScreenModel& s) {
      // Compares raw CP437 bytes, where one byte is one cell: offset 35 is column 36, and the
      // title with its two frame pieces takes 9 cells. In UTF-8 the frame characters would shift
      // the offsets. Waits without this title, such as those of the fields themselves, add nothing
      // to `reports`.
      if (RowBytes(s, 21).substr(35, 9) != "\xB4 Error \xC3") return;
      std::string line = RowBytes(s, 22).substr(2, 77);
      // For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
      // is erased rather than an exception thrown.
      line.erase(line.find_last_not_of(' ') + 1);
      reports.push_back(Cp437ToUtf8(line));
    };
  }
  void TearDown() override { fs::remove_all(root_); }

  void Touch(const std::string& relative) { std::ofstream(root_ / relative) << "x\r\n"; }

  // Keys for the fields: each argument is typed key by key.
  template <typename... Texts>
  void Keys(const Texts&... texts) {
    (backend.Type(texts), ...);
  }
  // Ends the error report that a script expects.
  static constexpr const char* kSpaceBar = " ";

  // The directory is asked before the name, so a script must hold both answers in that order. With
  // 5 as the first row, the directory field stands on row 7 and the name field on row 10. The
  // option and the print mode are read from `st` and must be set before the call.
  std::string Ask(int option, int slot, bool print_file = false) {
    st.CurrentOption = option;
    st.PrintFileMode = print_file;
    return AskFileName(st, slot, 5, " from which you wish to read.", " Enter the filename.");
  }

  // The filler is several bytes long in UTF-8, so it is appended n times; the string constructor
  // that repeats a single char cannot do it.
  static std::string Fillers(int n) {
    std::string fill;
    for (int i = 0; i < n; ++i) fill += "■";
    return fill;
  }

  fs::path root_;
  std::vector<std::string> reports;
};

TEST_F(FileNameEntryTest, PromptsFieldsAndTheAcceptedFile) {
  Keys("d:\\books\r", "mybook\r");
  EXPECT_EQ(Ask(9, 1), "MYBOOK.IND");
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(st.SlotDirectory[1], "D:\\BOOKS\\");
  EXPECT_EQ(st.SlotFileName[1], "MYBOOK.IND");
  EXPECT_EQ(st.RememberedDirectory[9][1], "D:\\BOOKS\\");
  EXPECT_EQ(st.RememberedName[9][1], "MYBOOK.IND");

  EXPECT_EQ(Row(5), " Enter the drive and subdirectory [ e.g. B:\\AUTHOR\\BOOK ]");
  EXPECT_EQ(Row(6), " from which you wish to read.");
  // Typed without the closing backslash; the field shows the directory as it is used.
  EXPECT_EQ(Row(7), "►D:\\BOOKS\\◄");
  EXPECT_EQ(Row(8), "");
  EXPECT_EQ(Row(9), " Enter the filename.");
  // The name field keeps what was typed, without the added .IND: 6 letters and 6 fillers make its
  // 12 cells.
  EXPECT_EQ(Row(10), "►MYBOOK■■■■■■◄");
  EXPECT_EQ(Row(25), "");
  EXPECT_FALSE(st.ExitArmed);
}

struct DirectoryCase {
  const char* typed;
  const char* accepted;  // the directory, or empty when refused
  const char* report;    // the message when refused
};

// Syntax is checked before the disk: d:\abcdefghi does not exist either, yet it expects the
// invalid-path report, not "Path not found." An existing file used as a directory counts as not
// found, and a drive that was never mapped as not ready.
TEST_F(FileNameEntryTest, DirectoryChecks) {
  const char* kInvalid = "Drive:\\path is invalid.";
  const std::vector<DirectoryCase> cases = {
      {"d:\\\\books\\\\", "D:\\BOOKS\\", ""},
      {"d:\\books", "D:\\BOOKS\\", ""},
      {"d:/books/", "D:\\BOOKS\\", ""},
      {"d:\\", "D:\\", ""},
      {"d:\\books\\sub.dir", "D:\\BOOKS\\SUB.DIR\\", ""},
      {"d:\\abcdefgh.abc", "D:\\ABCDEFGH.ABC\\", ""},
      {"books", "", kInvalid},
      {"d:books", "", kInvalid},
      {"", "", kInvalid},
      {"\\books", "", kInvalid},
      {"1:\\books", "", kInvalid},
      {"d:\\abcdefghi", "", kInvalid},
      {"d:\\books.abcd", "", kInvalid},
      {"d:\\.books", "", kInvalid},
      {"d:\\a.b.c", "", kInvalid},
      {"d:\\books\\abcdefghi\\sub", "", kInvalid},
      {"d:\\nothere", "", "Path not found."},
      {"d:\\books\\mybook.ind", "", "Path not found."},
      {"q:\\books", "", "Disk not ready"},
  };
  for (const DirectoryCase& dc : cases) {
    SCOPED_TRACE(dc.typed);
    reports.clear();
    st.CurrentOption = 9;
    Keys(kEsc, dc.typed, "\r");
    // AskDirectory does not return on a refusal. The script has to close the report, erase the
    // refused text that is offered again, and type a good directory.
    if (*dc.accepted == '\0') Keys(kSpaceBar, kEsc, "d:\\books\r");
    const std::string directory = AskDirectory(st, 1, 7);
    if (*dc.accepted != '\0') {
      EXPECT_EQ(directory, dc.accepted);
      EXPECT_TRUE(reports.empty());
    } else {
      EXPECT_EQ(directory, "D:\\BOOKS\\");
      EXPECT_EQ(reports, std::vector<std::string>{dc.report});
    }
    // Holds for refused cases too: what ends up stored is the replacement, not the refused text.
    EXPECT_EQ(st.SlotDirectory[1], directory);
    EXPECT_EQ(st.RememberedDirectory[9][1], directory);
  }
}

TEST_F(FileNameEntryTest, RefusedDirectoryIsOfferedAgainAsTyped) {
  st.CurrentOption = 9;
  Keys("d:\\nothere\r", kSpaceBar);
  // The keys end with the space bar, so the prompt is waiting for a new answer when the script
  // runs out. Run then returns true and leaves the screen as the user would see it.
  EXPECT_TRUE(Run([&] { AskDirectory(st, 1, 7); }));
  // The backslash added for the check is dropped again; the message rows are clear.
  EXPECT_EQ(Row(7), "►D:\\NOTHERE" + Fillers(55) + "◄");
  for (int r = 21; r <= 23; ++r) EXPECT_EQ(Row(r), "") << r;

  // A backslash typed by the user stays.
  Keys("d:\\nothere\\\r", kSpaceBar);
  // No Esc is needed before this second script: the refused directory was not remembered, so the
  // field starts empty.
  EXPECT_TRUE(Run([&] { AskDirectory(st, 1, 7); }));
  // The field is 65 cells wide: 11 characters and 54 fillers here, 10 and 55 above without the
  // backslash.
  EXPECT_EQ(Row(7), "►D:\\NOTHERE\\" + Fillers(54) + "◄");
  EXPECT_EQ(reports, (std::vector<std::string>{"Path not found.", "Path not found."}));
}

// Option, slot and print mode together decide whether the file must exist already. In the table a
// missing file is accepted for slot 3 of option 8, slot 2 of option 11 and the print file, and
// refused for the other slots tried.
struct NameCase {
  int option, slot;
  bool print_file;
  const char* typed;
  const char* accepted;  // the name returned, or empty when refused
  const char* report;
};

TEST_F(FileNameEntryTest, NameChecks) {
  const char* kInvalid = "Invalid filename";
  const std::vector<NameCase> cases = {
      {9, 1, false, "mybook", "MYBOOK.IND", ""},
      {9, 1, false, "mybook.ind", "MYBOOK.IND", ""},
      {9, 1, false, "lower", "LOWER.IND", ""},
      {9, 1, false, "mybook.txt", "", "Input file must bear extension .IND"},
      {9, 1, false, "mybook.", "", "Input file must bear extension .IND"},
      {9, 1, false, "my.book.ind", "", "Too many periods in filename."},
      {9, 1, false, "abcdefghi", "", kInvalid},
      {9, 1, false, ".ind", "", kInvalid},
      {9, 1, false, "", "", kInvalid},
      {9, 1, false, "sub\\x", "",
       kInvalid},  // a directory inside the name, although X.IND is there
      {9, 1, false, "d:mybook", "", kInvalid},
      {9, 1, false, "nofile", "", "File not found."},
      {9, 3, true, "mybook.ind", "", "Print file must bear extension .PRT"},
      {9, 3, true, "new", "NEW.PRT", ""},
      {9, 3, true, "new.prt", "NEW.PRT", ""},
      {8, 1, false, "nofile", "", "File not found."},
      {8, 2, false, "nofile", "", "File not found."},
      {8, 3, false, "newfile", "NEWFILE.IND", ""},
      {11, 1, false, "nofile", "", "File not found."},
      {11, 2, false, "newfile", "NEWFILE.IND", ""},
  };
  for (const NameCase& nc : cases) {
    SCOPED_TRACE(std::to_string(nc.option) + "/" + std::to_string(nc.slot) + " " + nc.typed);
    reports.clear();
    // The typed names below have no Esc in front, so a name remembered from an earlier case would
    // be offered and the new one appended to it. Directories are not reset, which is why the
    // script starts with Esc for that field.
    for (auto& option : st.RememberedName) option = {};
    Keys(kEsc, "d:\\books\r", nc.typed, "\r");
    const bool refused = *nc.accepted == '\0';
    // The replacement must itself pass the checks: MYBOOK.IND exists as an input, while FIXED.PRT
    // may be missing because a print file is yet to be written.
    const char* fixed = nc.print_file ? "fixed" : "mybook";
    // After a refused name only the name is asked again, so no second directory is typed.
    if (refused) Keys(kSpaceBar, kEsc, fixed, "\r");
    const std::string name = Ask(nc.option, nc.slot, nc.print_file);
    if (refused) {
      EXPECT_EQ(reports, std::vector<std::string>{nc.report});
      EXPECT_EQ(name, nc.print_file ? "FIXED.PRT" : "MYBOOK.IND");
    } else {
      EXPECT_TRUE(reports.empty());
      EXPECT_EQ(name, nc.accepted);
    }
    EXPECT_EQ(st.RememberedName[nc.option][nc.slot], name);
    EXPECT_EQ(st.SlotFileName[nc.slot], name);
  }
}

// An input must be a regular file: a pipe or a device of that name is refused as a missing file
// is, and the name asked again.
TEST_F(FileNameEntryTest, PipesAndDevicesAreNoInputs) {
  // Opening a pipe for reading normally blocks until a writer appears, so a check that opened the
  // file instead of looking at its type would hang here.
  ASSERT_EQ(mkfifo((root_ / "BOOKS" / "PIPE.IND").c_str(), 0666), 0);
  std::vector<std::string> names = {"pipe"};
  // When the node cannot be created its name stays off the list, and the loop still tries the
  // pipe.
  if (mknod((root_ / "BOOKS" / "NULL.IND").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    names.push_back("null");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    reports.clear();
    for (auto& option : st.RememberedName) option = {};
    Keys(kEsc, "d:\\books\r", name, "\r", kSpaceBar, kEsc, "mybook\r");
    EXPECT_EQ(Ask(8, 1), "MYBOOK.IND");
    EXPECT_EQ(reports, std::vector<std::string>{"File not found."});
  }
  // Comes after the loop, so the expectations for the pipe have already been checked when the test
  // is marked as skipped.
  if (names.size() == 1) GTEST_SKIP() << "device nodes need root; only the pipe was tried";
}

TEST_F(FileNameEntryTest, RefusedNameIsOfferedAgainAndTheScreenStays) {
  Keys("d:\\books\r", "mybook.txt\r", kSpaceBar);
  EXPECT_TRUE(Run([&] { Ask(9, 1); }));
  // The 10 characters come back as typed, wrong extension included, with 2 fillers up to the
  // field's 12 cells.
  EXPECT_EQ(Row(10), "►MYBOOK.TXT■■◄");
  EXPECT_EQ(Row(5), " Enter the drive and subdirectory [ e.g. B:\\AUTHOR\\BOOK ]");
  EXPECT_EQ(Row(7), "►D:\\BOOKS\\◄");
  for (int r = 21; r <= 23; ++r) EXPECT_EQ(Row(r), "") << r;
}

TEST_F(FileNameEntryTest, PrintFileOfFormatIsOfferedUnderTheInputName) {
  Keys("d:\\books\r", "mybook\r");
  EXPECT_EQ(Ask(9, 1), "MYBOOK.IND");
  // Turned on only now, so that `seen` holds no screens of the first prompt.
  backend.record = true;
  Keys("\r", "\r");
  EXPECT_EQ(Ask(9, 3, true), "MYBOOK.PRT");
  EXPECT_EQ(st.SlotDirectory[3], "D:\\BOOKS\\");
  // The name field offered MYBOOK.PRT before Enter was pressed.
  EXPECT_EQ(RowUtf8(backend.seen.back(), 10), "►MYBOOK.PRT■■◄");

  // The same option again offers the same answers.
  Keys("\r", "\r");
  // The print file went into slot 3, so the entries of slot 1 still hold the input's name and
  // directory.
  EXPECT_EQ(Ask(9, 1), "MYBOOK.IND");
  EXPECT_EQ(st.SlotDirectory[1], "D:\\BOOKS\\");
}

struct OfferCase {
  const char* what;
  std::vector<std::pair<std::pair<int, int>, const char*>> remembered;  // (option, slot) -> dir
  int option, slot;
  const char* offered;
};

// The order of preference is the slot's own entry, the previous slot of the same option, then slot
// 1 of other options from the lowest number up. Each case also remembers a competing directory
// that must lose. In the last one, slot 3 of option 9 is passed over and slot 1 of option 11
// supplies D:\.
TEST_F(FileNameEntryTest, DirectoryOfferedFromTheRememberedEntries) {
  const std::vector<OfferCase> cases = {
      {"the slot's own",
       {{{8, 2}, "D:\\BOOKS\\SUB\\"}, {{8, 1}, "D:\\"}},
       8,
       2,
       "D:\\BOOKS\\SUB\\"},
      {"the previous slot's", {{{8, 1}, "D:\\BOOKS\\"}, {{9, 1}, "D:\\"}}, 8, 2, "D:\\BOOKS\\"},
      {"first slot of option 8 before 9",
       {{{9, 1}, "D:\\"}, {{8, 1}, "D:\\BOOKS\\"}},
       11,
       1,
       "D:\\BOOKS\\"},
      {"first slot of option 9 before 11",
       {{{11, 1}, "D:\\"}, {{9, 1}, "D:\\BOOKS\\"}},
       10,
       1,
       "D:\\BOOKS\\"},
      {"only a later slot of another option",
       {{{9, 3}, "D:\\BOOKS\\"}, {{11, 1}, "D:\\"}},
       8,
       1,
       "D:\\"},
  };
  for (const OfferCase& oc : cases) {
    SCOPED_TRACE(oc.what);
    // An accepted offer is itself remembered. The first case leaves an entry for option 8, slot 2,
    // which would win in the second case, as that asks for the same slot.
    for (auto& option : st.RememberedDirectory) option = {};
    for (const auto& [at, directory] : oc.remembered)
      st.RememberedDirectory[at.first][at.second] = directory;
    st.CurrentOption = oc.option;
    Keys("\r");
    EXPECT_EQ(AskDirectory(st, oc.slot, 7), oc.offered);
    EXPECT_EQ(st.RememberedDirectory[oc.option][oc.slot], oc.offered);
  }
}

TEST_F(FileNameEntryTest, AnotherOptionOffersTheFirstDirectoryButNotTheName) {
  Keys("d:\\books\r", "mybook\r");
  Ask(9, 1);
  // The first Enter takes the offered directory, the second submits an empty name. After that
  // report the field is still empty, so the next name needs no Esc.
  Keys("\r", "\r", kSpaceBar, "lower\r");
  EXPECT_EQ(Ask(8, 1), "LOWER.IND");
  EXPECT_EQ(reports, std::vector<std::string>{"Invalid filename"});  // the empty name
  EXPECT_EQ(st.SlotDirectory[1], "D:\\BOOKS\\");
  EXPECT_EQ(st.RememberedName[9][1], "MYBOOK.IND");
}

TEST_F(FileNameEntryTest, F10InEitherFieldLeavesForTheMenu) {
  backend.Key(kF10);
  EXPECT_THROW(Ask(9, 1), MenuAbort);
  EXPECT_EQ(Row(10), "                              Re-initializing ...");

  // No Enter follows "my": F10 arrives in the middle of the name, and the unfinished text must not
  // be remembered.
  Keys("d:\\books\r", "my");
  backend.Key(kF10);
  EXPECT_THROW(Ask(9, 1), MenuAbort);
  EXPECT_EQ(st.RememberedName[9][1], "");
}

TEST_F(FileNameEntryTest, ExtensionRules) {
  struct RuleCase {
    int option;
    ExtensionRule kind;
    const char* row;
  };
  const std::vector<RuleCase> cases = {
      {9, ExtensionRule::kInput, "                   ▌Input file must bear the extension .IND▐"},
      {8, ExtensionRule::kInput,
       "             ▌All input/output files must bear the extension .IND▐"},
      {11, ExtensionRule::kInput,
       "             ▌All input/output files must bear the extension .IND▐"},
      {10, ExtensionRule::kInput,
       "                 ▌All input files must bear the extension .IND▐"},
      {9, ExtensionRule::kPrint, "                   ▌Print file must bear the extension .PRT▐"},
  };
  for (const RuleCase& rc : cases) {
    SCOPED_TRACE(rc.row);
    ClearScreen(st);
    st.CurrentOption = rc.option;
    // The rule is written on the cursor's row, centred whatever column the cursor is in.
    MoveCursor(st, 6, 1);
    ShowExtensionRule(st, rc.kind);
    EXPECT_EQ(Row(6), rc.row);
    // The leading blanks are one byte each, so the byte offset of the first other character equals
    // its cell offset; columns count from 1.
    const int first = static_cast<int>(std::string(rc.row).find_first_not_of(' ')) + 1;
    EXPECT_EQ(Attr(6, first), 0x70);
  }
}

TEST_F(FileNameEntryTest, OverwriteWarningAndItsAnswers) {
  // Fills the bottom row with highlighted text, so that the checks on row 25 show both the
  // characters and the attribute being reset.
  PutHighlight(st, std::string(80, 'x'), 25, 1);
  MoveCursor(st, 16, 1);
  // The first three keys are no answer and must be passed over; only the Enter lets the call
  // return.
  Keys("x", kEsc, " ", "\r");
  ConfirmOverwrite(st, "MYBOOK.PRT");
  EXPECT_EQ(Row(16), " WARNING: If there already is a file named `MYBOOK.PRT' in the");
  EXPECT_EQ(Row(17), "          designated subdirectory, it will be overwritten!");
  EXPECT_EQ(Row(18), "");
  EXPECT_EQ(Row(19), std::string(17, ' ') + "▌ Press <Enter> to proceed; <F10> to cancel. ▐");
  // After 17 blanks the 46 cells of the box cover columns 18 to 63.
  EXPECT_TRUE(AttrRun(19, 18, 63, 0x70));
  EXPECT_EQ(Row(25), "");
  EXPECT_TRUE(AttrRun(25, 1, 80, 0x07));

  // F10 cancels; an Enter typed ahead of the question does not answer it.
  backend.KeyAhead(kEnter);
  backend.Key(kF10);
  MoveCursor(st, 16, 1);
  EXPECT_THROW(ConfirmOverwrite(st, "MYBOOK.PRT"), MenuAbort);
}

TEST_F(FileNameEntryTest, MessageRowsAreBlankedInTheAttributeOfTheirFirstCell) {
  // Rows 20 and 24 are filled as well, to show that the clearing stops at rows 21 and 23.
  for (int r = 20; r <= 24; ++r) PutAttr(st, std::string(80, 'm'), r, 1, 0x1E);
  MoveCursor(st, 12, 34);
  ClearMessageRows(st);
  for (int r = 21; r <= 23; ++r) {
    EXPECT_EQ(Row(r), "") << r;
    EXPECT_TRUE(AttrRun(r, 1, 80, 0x1E)) << r;
  }
  EXPECT_EQ(Row(20), std::string(80, 'm'));
  EXPECT_EQ(Row(24), std::string(80, 'm'));
  EXPECT_EQ(CursorRow(st), 12);
  EXPECT_EQ(CursorColumn(st), 34);
}

TEST(DirectorySyntaxTest, Rules) {
  EXPECT_EQ(CollapseBackslashes("C:\\\\A\\\\\\B\\"), "C:\\A\\B\\");
  const std::vector<std::pair<const char*, bool>> cases = {
      {"C:\\", true},
      {"C:\\ABCDEFGH\\", true},
      {"C:\\ABCDEFGH.ABC\\", true},
      {"C:\\A.\\", true},
      {"C:\\A\\\\B\\", true},
      {"C:\\ABCDEFGHI\\", false},
      {"C:\\A.ABCD\\", false},
      {"C:\\.A\\", false},
      {"C:\\A.B.C\\", false},
      {"C:", false},
      {"c:\\", false},
      {"C:/", false},
      {"", false},
      {"CC:\\", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidDirectorySyntax(text), valid) << text;
}

}  // namespace
}  // namespace vx::test
