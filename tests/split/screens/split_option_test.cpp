// Option 10 driven from the main menu on the memory screen: the file prompts, the cut screen,
// the summary of the parts and the parts on disk; F10 at each field; the refusals and what they
// leave behind; and the progress rows while the parts are written.
#include "split/screens/split_option.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "files/clock.h"
#include "files/cp437.h"
#include "files/host_io.h"
#include "indexfile/sort_key.h"
#include "screen/keys.h"
#include "split/screens/split_progress_screen.h"
#include "support/screen_picture.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

using test::ScreenIs;

// The file is read in binary mode so that its CR LF line ends stay as they are, which the header
// and record comparisons rely on. A missing file only marks the test as failed; the caller goes on
// with an empty string.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a run of a character that takes several bytes in UTF-8, such as the ■ of an empty field,
// which std::string(n, c) cannot repeat. An `n` of zero gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The lines after the twelve header lines.
std::string Records(const std::string& file) {
  // `at` moves just past one CR LF per pass, so after twelve passes it stands at the first record.
  // A file with exactly twelve lines gives "", and so does one with fewer, where find returns npos
  // and ends the loop.
  std::size_t at = 0;
  for (int n = 0; n < 12 && at != std::string::npos; ++n) {
    at = file.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  return at == std::string::npos ? "" : file.substr(at);
}

// A sorted one-alphabet file of `n` subjects s0000001, s0000002, ..., one record each.
std::string ManySubjects(int n) {
  // The header comes from a fixture and only the records are made here. The seven padded digits
  // make text order the same as number order, so the file is sorted as written. The last field
  // runs from 1 to 400 and starts over: subject 399 gets 400, subject 400 gets 1.
  std::string file = Fixture("MERGED.HDR");
  char line[64];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(line, sizeof line, "\"s%07d\",\"\",\"%d\"\r\n", i, i % 400 + 1);
    file += line;
  }
  return file;
}

// Drives the whole program with a script of keys. A test puts its input into `tmp`, which the
// program sees as drive D, queues the keys, and only then calls RunProgram. The on_wait hook keeps
// a copy of the screen at each wait for a key, so screens long since overwritten can be checked
// afterwards, along with the files left in `tmp`.
class SplitOptionTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    SetClockForTests(&clock_);
    st.options.words = "white";
    st.drives.Map('D', tmp.path());
    // Called when the program waits for input. It stores the screen first, then looks for an error
    // box on it.
    backend.on_wait = [this](const ScreenModel& s) {
      seen.push_back(s);
      // The two message lines of every error report, once per report, joined by "|".
      const bool boxed = RowBytes(s, 21).substr(35, 9) == "\xB4 Error \xC3";
      if (boxed && !in_report) reports.push_back(BoxLine(s, 22) + "|" + BoxLine(s, 23));
      in_report = boxed;
    };
  }
  void TearDown() override {
    // The clock was set to the address of a member of this object, so it must be taken back before
    // the test object goes. ResetHost likewise drops the file hooks of a test that stopped early
    // on a fatal failure.
    SetClockForTests(nullptr);
    ResetHost();
  }

  static std::string BoxLine(const ScreenModel& s, int row) {
    // The text is cut out by column while it is still one byte to a column, and converted to UTF-8
    // last. On a blank line find_last_not_of gives npos, npos + 1 is 0, and the whole line is
    // erased; hence a report of one line ends in a bare "|".
    std::string line = RowBytes(s, row).substr(2, 77);
    line.erase(line.find_last_not_of(' ') + 1);
    return Cp437ToUtf8(line);
  }

  // Chooses 10 at the menu and answers the file prompts (each field emptied first, since it
  // offers the last answer) and the overwrite warning.
  void TypeFiles(const std::string& input, const std::string& parts_dir = "D:\\") {
    // This only queues keys; nothing is read until RunProgram. The order must match the prompts:
    // input directory, input name without its extension, directory of the parts, then Enter for
    // the warning. Keys for the cut screen and the summary are queued after it by the test.
    backend.Type("10");
    backend.Type(keys::kEsc + "D:\\\r");
    backend.Type(keys::kEsc + input + "\r");
    backend.Type(keys::kEsc + parts_dir + "\r");
    backend.Type("\r");
  }

  // Runs the program from start-up until the script ends (at the menu, mostly).
  void RunProgram() {
    EXPECT_TRUE(Run([&] { StartUp(st); }));
  }

  // Takes in every entry of the directory, so a comparison with this set also catches a part or
  // work file left behind. A set is used because the order of directory_iterator is unspecified.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
      names.insert(e.path().filename().string());
    return names;
  }

  // The first screen seen whose row `r` holds `text`, as a picture.
  const ScreenModel* SeenWith(int r, const std::string& text) const {
    // The result points into `seen`, which grows at each wait, so it must not be kept across
    // another RunProgram. It is null when no screen matches, which is why the tests assert on it
    // before use.
    for (const ScreenModel& s : seen)
      if (RowUtf8(s, r).find(text) != std::string::npos) return &s;
    return nullptr;
  }

  // Compares the entire row, so it holds only while nothing has been typed after the prompt.
  bool AtTheMenu() const { return Row(14) == std::string(12, ' ') + "Choice:"; }

  // A fixed time for the program's clock. It is handed over by address, so it is a member that
  // lasts as long as the test.
  const DateTime clock_{1994, 3, 15, 10, 20, 30};
  test::TempDir tmp;
  // Screens pile up over all runs of one test and are not cleared between them.
  std::vector<ScreenModel> seen;
  // One entry per error report, "first line|second line". Tests that loop over cases clear it at
  // the start of each case, so that they can demand exactly one report.
  std::vector<std::string> reports;
  bool in_report = false;
};

// Two letters cut each alphabet into three ranges, and names and subjects are separate alphabets,
// so H and P give 2 x 3 = 6 parts. The letters are typed in lower case and out of order to show
// that neither matters.
TEST_F(SplitOptionTest, LettersCutANamesSubjectsFileIntoItsPartsAndTheSummaryTablesThem) {
  tmp.Write("NAMES.IND", Fixture("NAMES.IND"));
  TypeFiles("NAMES");
  backend.Type("I");     // initial letters
  backend.Type("ph\r");  // taken as H and P
  backend.Type(" ");     // closes the summary
  RunProgram();

  const ScreenModel* files = SeenWith(17, "Press <Enter> to proceed");
  ASSERT_NE(files, nullptr);
  EXPECT_TRUE(ScreenIs(*files, R"(
══════════════════╡ Option 10 - SPLIT AN OVERSIZED .IND FILE ╞══════════════════

 This Option will split a sorted SCRIVO file into parts, each a sorted file
 of its own; Option 8 merges the parts back into one file.

                 ▌All input files must bear the extension .IND▐

 Path and filename of input file -
►D:\NAMES.IND◄

 Path and filename of output file -
►D:\NAMES??.IND◄

 WARNING: If there already is a file named `NAMES??.IND' in the
          designated subdirectory, it will be overwritten!

                 ▌ Press <Enter> to proceed; <F10> to cancel. ▐








)"));

  const ScreenModel* how = SeenWith(5, "(N/I):");
  ASSERT_NE(how, nullptr);
  EXPECT_TRUE(ScreenIs(*how, R"(
══════════════════╡ Option 10 - SPLIT AN OVERSIZED .IND FILE ╞══════════════════

 D:\NAMES.IND: names sorted first, then subjects.

 Cut the file into parts by             ▌Number of records▐ ▌(N/I):▐



















                                                                     │ F10:Exit
)"));

  const ScreenModel* letters = SeenWith(7, "HP gives A-G, H-O, P-Z");
  ASSERT_NE(letters, nullptr);
  EXPECT_EQ(RowUtf8(*letters, 5),
            " Cut the file into parts by             ▌Number of records▐ ▌Initial letters▐");
  // The empty field has 26 places, one for each letter of the alphabet.
  EXPECT_EQ(RowUtf8(*letters, 8), "►" + Repeat("■", 26) + "◄");
  EXPECT_EQ(RowUtf8(*letters, 10),
            " Names and subjects are cut at the same letters, the names first.");

  const ScreenModel* summary = SeenWith(23, "Press <Space-Bar> to continue");
  ASSERT_NE(summary, nullptr);
  // The counts 6, 5, 3, 4, 5 and 2 add up to the 25 in the heading. "19th century" sorts before A
  // and so falls into the first part, ahead of the first letter typed.
  EXPECT_TRUE(ScreenIs(*summary, R"(
══════════════════╡ Option 10 - SPLIT AN OVERSIZED .IND FILE ╞══════════════════

 6 parts written to D:\, 25 data records in all:

 Part          Records   First subject               Last subject
 ──────────── ────────   ──────────────────────────  ──────────────────────────
 NAMES01.IND         6   19th century                Gray, Gus
 NAMES02.IND         5   Hall, Hugh                  Oak, Lee
 NAMES03.IND         3   Page, Max                   Zola, Emile
 NAMES04.IND         4   apples                      gardens
 NAMES05.IND         5   hedges                      owls
 NAMES06.IND         2   paths                       zinnias










                         Press <Space-Bar> to continue


)"));
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(AtTheMenu());

  EXPECT_EQ(Names(),
            (std::set<std::string>{"NAMES.IND", "NAMES01.IND", "NAMES02.IND", "NAMES03.IND",
                                   "NAMES04.IND", "NAMES05.IND", "NAMES06.IND"}));
  std::string joined;
  for (int n = 1; n <= 6; ++n) {
    const std::string part = tmp.Read("NAMES0" + std::to_string(n) + ".IND");
    // Taking the length of the records off the end leaves the part's header, which must be byte
    // for byte that of the input, so that each part is a complete file.
    EXPECT_EQ(part.substr(0, part.size() - Records(part).size()), Fixture("NAMES.HDR")) << n;
    joined += Records(part);
  }
  // The parts joined in number order must give back the input's records exactly: none lost,
  // doubled or moved.
  EXPECT_EQ(joined, Records(Fixture("NAMES.IND")));
}

// 500 subjects of one record, one subject "t" of `big` records, then 300 subjects of one record.
std::string WithABigSubject(int big) {
  // The first letters s, t and u keep the three groups in sorted order, and the numbered second
  // field does the same within "t". With `big` at 1200 the file has 500 + 1200 + 300 = 2000
  // records.
  std::string file = ManySubjects(500);
  char line[64];
  for (int i = 1; i <= big; ++i) {
    std::snprintf(line, sizeof line, "\"t\",\"x%07d\",\"1\"\r\n", i);
    file += line;
  }
  for (int i = 1; i <= 300; ++i) {
    std::snprintf(line, sizeof line, "\"u%07d\",\"\",\"1\"\r\n", i);
    file += line;
  }
  return file;
}

// A subject is not divided between parts. With a limit of 1000, the 500 small subjects cannot take
// in the 1200 records of "t", so part 1 closes at 500. "t" goes alone into part 2 although it is
// over the limit, and the 300 that follow start part 3.
TEST_F(SplitOptionTest, RecordsAreAskedInHundredsAndABiggerSubjectHasAPartOfItsOwn) {
  tmp.Write("BIG.IND", WithABigSubject(1200));
  TypeFiles("BIG");
  backend.Type("\r");  // by number of records, as offered
  // The second digit completes the field, so no Enter follows; an Enter here would go to the next
  // screen.
  backend.Type("10");  // 1000 records
  backend.Type(" ");
  RunProgram();

  // The first screen with this prompt, before a digit is typed, shows the offered value of 5000
  // records.
  const ScreenModel* number = SeenWith(7, "(10-99):");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(RowUtf8(*number, 5),
            " Cut the file into parts by             ▌Number of records▐ ▌[unchanged]▐");
  EXPECT_EQ(RowUtf8(*number, 7),
            " Most records in one part, in hundreds  ▌5000 records▐      ▌(10-99):▐");

  const ScreenModel* summary = SeenWith(23, "Press <Space-Bar> to continue");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(RowUtf8(*summary, 3), " 3 parts written to D:\\, 2000 data records in all:");
  EXPECT_EQ(RowUtf8(*summary, 7), " BIG01.IND         500   s0000001                    s0000500");
  // The star marks a part over the limit and refers to the note on row 21.
  EXPECT_EQ(RowUtf8(*summary, 8), " BIG02.IND        1200*  t                           t");
  EXPECT_EQ(RowUtf8(*summary, 9), " BIG03.IND         300   u0000001                    u0000300");
  EXPECT_EQ(RowUtf8(*summary, 10), "");
  EXPECT_EQ(RowUtf8(*summary, 21),
            " * One subject of more than 1000 records: it has a part of its own.");
  EXPECT_EQ(Names(), (std::set<std::string>{"BIG.IND", "BIG01.IND", "BIG02.IND", "BIG03.IND"}));
  EXPECT_TRUE(AtTheMenu());
}

// The table fills rows 7 to 20, which is fourteen parts. The 33 parts therefore take pages of 14,
// 14 and 5, and the last page ends on row 7 + 4 = 11.
TEST_F(SplitOptionTest, TheSummaryShowsFourteenPartsAPage) {
  std::ifstream in(std::string(VX_TESTS) + "/../examples/COAST.IND", std::ios::binary);
  tmp.Write("COAST.IND", std::string(std::istreambuf_iterator<char>(in), {}));
  TypeFiles("COAST");
  backend.Type("I");
  backend.Type("BCDFGHJKLMNPRSTW\r");
  backend.Type("   ");  // three pages
  RunProgram();

  std::vector<const ScreenModel*> pages;
  for (const ScreenModel& s : seen)
    if (RowUtf8(s, 23).find("Press <Space-Bar> to continue") != std::string::npos)
      pages.push_back(&s);
  // A fatal check, since the loop below indexes three pages.
  ASSERT_EQ(pages.size(), 3u);
  const char* const first[] = {"COAST01.IND", "COAST15.IND", "COAST29.IND"};
  const char* const last[] = {"COAST14.IND", "COAST28.IND", "COAST33.IND"};
  const int last_row[] = {20, 20, 11};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(RowUtf8(*pages[p], 3), " 33 parts written to D:\\, 273 data records in all:");
    // The names start in column 1 after a blank and are eleven characters long.
    EXPECT_EQ(RowUtf8(*pages[p], 7).substr(1, 11), first[p]);
    EXPECT_EQ(RowUtf8(*pages[p], last_row[p]).substr(1, 11), last[p]);
    EXPECT_EQ(RowUtf8(*pages[p], last_row[p] + 1), "");
    EXPECT_EQ(RowUtf8(*pages[p], 22),
              std::string(34, ' ') + "Page " + std::to_string(p + 1) + " of 3");
  }
  // The 33 parts and the input itself.
  EXPECT_EQ(Names().size(), 34u);
  EXPECT_TRUE(AtTheMenu());
}

// A header without records passes the file check and goes through the cut screen like any other
// file. The summary then says that nothing was written, and no empty part is left on disk.
TEST_F(SplitOptionTest, AFileWithoutRecordsGivesNoPart) {
  tmp.Write("EMPTY.IND", Fixture("MERGED.HDR"));
  TypeFiles("EMPTY");
  backend.Type("\r10 ");
  RunProgram();
  const ScreenModel* summary = SeenWith(3, "no part has been written");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(RowUtf8(*summary, 3), " The file holds no data records: no part has been written.");
  EXPECT_EQ(Names(), std::set<std::string>{"EMPTY.IND"});
  EXPECT_TRUE(AtTheMenu());
}

// Each case types the keys that lead up to one field and then presses F10 there. The two checks on
// the screens show that F10 was pressed at the intended field and that the menu followed.
TEST_F(SplitOptionTest, FTenAtEachFieldReturnsToTheMenuAndWritesNothing) {
  const std::string to_warning =
      keys::kEsc + "D:\\\r" + keys::kEsc + "NAMES\r" + keys::kEsc + "D:\\\r";
  const struct {
    const char* field;
    std::string keys;  // typed after "10", before F10
    int row;
    const char* shows;  // on that row when F10 is pressed
  } cases[] = {
      {"input directory", "", 9, " from which you wish to read the sorted file."},
      {"input name", keys::kEsc + "D:\\\r", 12, " Enter the filename of the file to be split."},
      {"parts' directory", keys::kEsc + "D:\\\r" + keys::kEsc + "NAMES\r", 12,
       " on which you wish to write the parts."},
      {"overwrite warning", to_warning, 17, "Press <Enter> to proceed; <F10> to cancel."},
      {"how to cut", to_warning + "\r", 5, "(N/I):"},
      {"records", to_warning + "\r\r", 7, "(10-99):"},
      {"records, after a digit", to_warning + "\r\r5", 7, "(10-99): 5"},
      {"letters", to_warning + "\rI", 7, "Letters that start new parts"},
      {"letters, typed", to_warning + "\rIHP", 8, "►HP■"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Every case gets its own backend and program state, so no answer from an earlier case is
    // offered in a field. The fixture's `st`, `backend` and `seen` are not used here.
    MemoryBackend b;
    ProgramState s(b);
    s.options.words = "white";
    s.drives.Map('D', tmp.path());
    tmp.Write("NAMES.IND", Fixture("NAMES.IND"));
    std::vector<ScreenModel> waits;
    b.on_wait = [&](const ScreenModel& m) { waits.push_back(m); };
    b.Type("10" + c.keys);
    b.Key(keys::kF10);
    // The script runs out while the menu waits for a choice. ScriptEnded is thrown at that point
    // and is the normal end of the run.
    try {
      StartUp(s);
    } catch (const ScriptEnded&) {
    }
    // The last wait is the menu again; the one before it took the F10.
    ASSERT_GE(waits.size(), 2u);
    EXPECT_NE(RowUtf8(waits[waits.size() - 2], c.row).find(c.shows), std::string::npos)
        << RowUtf8(waits[waits.size() - 2], c.row);
    EXPECT_EQ(RowUtf8(s.screen, 14), std::string(12, ' ') + "Choice:");
    EXPECT_EQ(Names(), std::set<std::string>{"NAMES.IND"});
  }
}

TEST_F(SplitOptionTest, UnsortedAndBadFilesAreRefusedAndTheOptionStartsAgain) {
  const std::string good = Fixture("MERGED.IND");
  // Makes a bad file from the good one by changing a single text. If the fixture no longer held
  // `from`, find would give npos and replace would throw, so a case cannot quietly run on an
  // unchanged file.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string f = good;
    f.replace(f.find(from), from.size(), to);
    return f;
  };
  const struct {
    std::string file;
    std::string report;
  } cases[] = {
      {replaced("\"Sorted\"", "\"Unsorted\""),
       "File is empty or unsorted.  It cannot be formatted.|Use Option 4 in SCRIVO."},
      {replaced("\"Sorted\"", "\"Empty\""),
       "File is empty or unsorted.  It cannot be formatted.|Use Option 4 in SCRIVO."},
      {replaced("*** FILE HEADER", "*** FILE HEAD"),
       "File header (TOC) has been corrupted.  Use your word processor|to correct the header.  "
       "Consult the Manual for further directions."},
      {replaced("Date, time, status:", "*** USER'S DATA FOLLOWS BELOW ***"),
       "Old version of .IND file.  It must be run through Option 11 in VELLUMAX|and Option 4 in "
       "SCRIVO."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    // Reports of the case before would otherwise be counted with this one.
    reports.clear();
    tmp.Write("BAD.IND", c.file);
    TypeFiles("BAD");
    backend.Type(" ");  // closes the report
    RunProgram();
    EXPECT_EQ(reports, std::vector<std::string>{c.report});
    // The option again, from its first screen.
    EXPECT_EQ(Row(3),
              " This Option will split a sorted SCRIVO file into parts, each a sorted file");
    EXPECT_EQ(Row(9), " from which you wish to read the sorted file.");
    EXPECT_EQ(Names(), std::set<std::string>{"BAD.IND"});
    // The option waits at its first field after a refusal, while TypeFiles starts by choosing from
    // the menu, so the script must leave the option first.
    backend.Key(keys::kF10);  // back to the menu for the next case
    RunProgram();
  }
}

// Part names are a stem of up to six characters and two digits, so ABCDEF01 has the stem ABCDEF
// and its part 1 would be ABCDEF01.IND, the input itself. Drive E maps to the same directory as D,
// so comparing the paths as text would miss the clash in the second round.
TEST_F(SplitOptionTest, NoPartMayBeTheInputByNameOrThroughAnotherDrive) {
  st.drives.Map('E', tmp.path());
  tmp.Write("ABCDEF01.IND", Fixture("NAMES.IND"));  // the name of part 1 of its own parts
  for (const char* parts_dir : {"D:\\", "E:\\"}) {
    SCOPED_TRACE(parts_dir);
    reports.clear();
    TypeFiles("ABCDEF01", parts_dir);
    backend.Type(" ");
    RunProgram();
    EXPECT_EQ(reports,
              std::vector<std::string>{"Output file cannot have same name as input file.|"});
    EXPECT_EQ(Row(9), " from which you wish to read the sorted file.");
    // The refusal has to come before anything is opened for writing, or the input would already be
    // cut short.
    EXPECT_EQ(tmp.Read("ABCDEF01.IND"), Fixture("NAMES.IND"));
    EXPECT_EQ(Names(), std::set<std::string>{"ABCDEF01.IND"});
    backend.Key(keys::kF10);
    RunProgram();
  }
}

TEST_F(SplitOptionTest, LettersThatAreNotLettersAreRefusedAndOfferedAgain) {
  tmp.Write("NAMES.IND", Fixture("NAMES.IND"));
  TypeFiles("NAMES");
  backend.Type("I");
  backend.Type("H1\r");
  backend.Type(" ");  // closes the report: the field again, with H1 in it
  backend.Key(keys::kBackspace);
  // Backspace has turned H1 into H, Enter accepts it, and the space closes the summary. One letter
  // gives two ranges in each alphabet, hence four parts.
  backend.Type("\r ");
  RunProgram();
  EXPECT_EQ(reports, std::vector<std::string>{"Only the letters A to Z can start a part.|"});
  const ScreenModel* again = SeenWith(8, "►H1■");
  ASSERT_NE(again, nullptr);
  // Names before H, from H; subjects before h, from h.
  EXPECT_EQ(Names(), (std::set<std::string>{"NAMES.IND", "NAMES01.IND", "NAMES02.IND",
                                            "NAMES03.IND", "NAMES04.IND"}));
  EXPECT_TRUE(AtTheMenu());
}

// There are 99,001 subjects of one record each. At 1000 records a part, 99 parts hold 99,000, and
// the last record would need part 100, which the two-digit part number has no room for.
TEST_F(SplitOptionTest, AHundredthPartIsRefusedAndThePartsWrittenAreRemoved) {
  tmp.Write("HUGE.IND", ManySubjects(99 * 1000 + 1));
  TypeFiles("HUGE");
  backend.Type("\r10");  // 1000 records a part: 99 parts are not enough
  backend.Type(" ");
  RunProgram();
  EXPECT_EQ(reports, std::vector<std::string>{"The file would need more than 99 parts.  Choose a "
                                              "larger number|of records per part."});
  EXPECT_EQ(Names(), std::set<std::string>{"HUGE.IND"});
  EXPECT_EQ(Row(9), " from which you wish to read the sorted file.");
}

// A full disk while the second part is written.
int g_second_part = -1;

TEST_F(SplitOptionTest, AFullDiskRemovesEveryPartWrittenAndNamesThePart) {
  tmp.Write("NAMES.IND", Fixture("NAMES.IND"));
  g_second_part = -1;
  Host().open = [](const char* path, int flags, mode_t mode) {
    const int fd = ::open(path, flags, mode);
    const std::string p = path;
    // Notes the descriptor only when the file is opened for writing under the second part's name,
    // which is eleven characters long. The open itself goes ahead as usual.
    if ((flags & O_WRONLY) != 0 && p.size() >= 11 && p.substr(p.size() - 11) == "NAMES02.IND")
      g_second_part = fd;
    return fd;
  };
  // Only writes to the second part fail with ENOSPC. The first part reaches the disk in the normal
  // way, so the test shows that finished parts are removed along with the one that failed.
  Host().write = [](int fd, const void* bytes, size_t n) -> ssize_t {
    if (fd == g_second_part) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, bytes, n);
  };
  TypeFiles("NAMES");
  backend.Type("IHP\r");
  backend.Type(" ");
  RunProgram();
  ResetHost();
  EXPECT_EQ(reports, std::vector<std::string>{
                         "Insufficient disk space for D:\\NAMES02.IND|Replace with another disk."});
  EXPECT_EQ(Names(), std::set<std::string>{"NAMES.IND"});
  EXPECT_EQ(Row(9), " from which you wish to read the sorted file.");
}

// The progress rows on their own: the input's count, and each part with its own count.
TEST_F(SplitOptionTest, TheProgressRowsFollowTheInputAndThePartBeingWritten) {
  st.SlotDirectory[1] = "D:\\";
  st.SlotFileName[1] = "NAMES.IND";
  SplitRun run;
  run.input_path = "D:\\NAMES.IND";
  run.directory = "D:\\";
  run.stem = "NAMES";
  SplitProgressScreen screen(st, run);
  EXPECT_EQ(Row(4), "File D:\\NAMES.IND         - reading data record #0");
  // The row for the part stays blank until one is opened.
  EXPECT_EQ(Row(6), "");

  RunCounts counts;
  counts.Read1 = 1;
  screen.Counted(counts);
  screen.Open(1).Write("one\r\n");
  counts.Written = 1;
  screen.Counted(counts);
  EXPECT_EQ(Row(4), "File D:\\NAMES.IND         - reading data record #1");
  EXPECT_EQ(Row(6), "File D:\\NAMES01.IND       - writing data record #1");
  screen.Close(1);

  counts.Read1 = 12;
  screen.Counted(counts);
  screen.Open(2);
  // Opening a part starts its count at 0, although one record has been written in the run so far.
  EXPECT_EQ(Row(6), "File D:\\NAMES02.IND       - writing data record #0");
  counts.Written = 12;
  screen.Counted(counts);
  EXPECT_EQ(Row(4), "File D:\\NAMES.IND         - reading data record #12");
  // Twelve records are written in all and one of them was there before part 2 was opened, so the
  // row shows 12 - 1 = 11.
  EXPECT_EQ(Row(6), "File D:\\NAMES02.IND       - writing data record #11");
  EXPECT_EQ(tmp.Read("NAMES01.IND"), "one\r\n");

  // After a failure the parts go, but not a file that has taken a part's name since.
  // (made before the part goes, so that it cannot take the part's inode number)
  tmp.Write("OTHER", "someone else's\r\n");
  // The rename puts a different file under the name of part 1. RemoveParts must tell it from the
  // part it wrote by the file's identity, not its name, and leave it alone.
  std::filesystem::rename(tmp.At("OTHER"), tmp.At("NAMES01.IND"));
  screen.RemoveParts();
  // Part 2 is gone although it was never closed, as happens when a run fails in the middle of a
  // part.
  EXPECT_EQ(Names(), std::set<std::string>{"NAMES01.IND"});
  EXPECT_EQ(tmp.Read("NAMES01.IND"), "someone else's\r\n");
}

}  // namespace
}  // namespace vx
