/*
 * Drives Option 8, the merge of two sorted .IND files, from its typed answers to the merged bytes
 * on disk and the pictures on the memory screen. Each test writes its input files into a fresh
 * directory mapped as drive C:, queues the keys, and then calls RunMergeOption. Keys go in first
 * because the option reads them while it runs. Run is expected to give true where the option is
 * left waiting for a key and false where it returns, while the ways back to the menu are caught as
 * MenuAbort. Results are then read from the host directory, from the screen as it was left, or
 * from the screens the backend recorded while waiting for keys.
 */
#include "merge/screens/merge_option.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <utility>

#include "indexfile/sort_key.h"
#include "merge/merge_fixture.h"
#include "support/screen_picture.h"
#include "support/screen_test.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::IndexHeader;
using test::kLetterSort;
using test::ReadFixture;
using test::ScreenIs;

// An 80-character screen row in CP437: each text put at its 1-based column over blanks.
std::string Line(std::initializer_list<std::pair<int, std::string>> parts) {
  // Texts are laid down in the order given, so a later one covers an earlier one where they
  // overlap. Columns count from 1: a text at column 27 starts at index 26. A text must end by
  // column 80, since replace would otherwise lengthen the row and no comparison with a screen row
  // could hold. An empty text changes nothing.
  std::string row(80, ' ');
  for (const auto& [col, text] : parts) row.replace(col - 1, text.size(), text);
  return row;
}

// The inside of the mismatch frame on one row: its two sides and the texts between them.
std::string FrameLine(std::initializer_list<std::pair<int, std::string>> parts) {
  // The frame bytes go in after the texts, so columns 1 and 80 hold the double bar (BA in CP437)
  // whatever the parts put there. Texts therefore belong in columns 2 to 79.
  std::string row = Line(parts);
  row[0] = row[79] = '\xBA';
  return row;
}

// Option 8 on the memory screen, with drive C: on a fresh directory that holds BOOK\.
class MergeOptionTest : public test::ScreenTest {
 protected:
  // Builds the host side before any key is typed: C:\BOOK in the answers reaches the BOOK
  // directory under dir_. Each test gets a directory of its own, so files left by one test cannot
  // be taken for the output of another.
  MergeOptionTest() {
    // mkdtemp needs the six X at the end of the name and overwrites them in place, so the pattern
    // has to be a writable string and not a constant.
    std::string pattern = (fs::temp_directory_path() / "vxmergeXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    fs::create_directory(dir_ / "BOOK");
    st.drives.Map('C', dir_.string());
    st.FoldTable = BuildFoldTable();  // as start-up does
  }
  // Runs before the members and the base are destroyed, so dir_ is still valid here. The whole
  // tree goes, with the inputs, the merged output and any link a test made.
  ~MergeOptionTest() override { fs::remove_all(dir_); }

  // The path is relative to dir_ and its directory must exist already. An existing file is
  // replaced. Binary mode keeps CR LF pairs and control bytes as given, and the temporary stream
  // closes at the end of the statement, so the bytes are on disk before the option opens the file.
  void Write(const std::string& host_name, const std::string& bytes) {
    std::ofstream(dir_ / host_name, std::ios::binary) << bytes;
  }
  // Gives the file byte for byte. A file that does not exist reads as an empty string, so a
  // missing output shows up as a failed comparison and not as an error here.
  std::string HostFile(const std::string& host_name) {
    std::ifstream in(dir_ / host_name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Answers the five prompts (each field emptied first) and the overwrite warning.
  void TypeFiles(const std::string& dir1, const std::string& name1, const std::string& dir2,
                 const std::string& name2, const std::string& dir3, const std::string& name3) {
    // Each of the six answers is queued as Esc, the text and Enter. Without the Esc the text would
    // be added to whatever the field already offers, for instance the directory accepted in an
    // earlier run.
    for (const std::string& answer : {dir1, name1, dir2, name2, dir3, name3}) {
      backend.Key(keys::kEsc);
      backend.Type(answer + "\r");
    }
    // This last Enter is for the overwrite warning. Tests that run the option more than once write
    // to the same MERGED.IND again.
    backend.Type("\r");
  }
  // The usual case, with all three files in C:\BOOK. Names are given without an extension, and the
  // tests find the output as MERGED.IND.
  void TypeBookFiles(const std::string& name1, const std::string& name2,
                     const std::string& name3 = "MERGED") {
    TypeFiles("C:\\BOOK", name1, "C:\\BOOK", name2, "C:\\BOOK", name3);
  }

  // Gives the full row as bytes, trailing blanks included, so it is compared with a row built by
  // Line. Row, in contrast, is compared with plain text that carries no padding up to column 80.
  std::string ScreenRow(int r) const { return RowBytes(st.screen, r); }

  // Whether some screen seen while waiting for a key showed the error box with these lines.
  bool SawError(const std::string& line1, const std::string& line2 = "") const {
    // An error box is gone again once its key has been read, so the recorded screens are searched
    // and not the current one. The test must switch recording on and empty the list first. Whole
    // rows are compared: with no second line, row 23 must be blank between its two bars, so an
    // unexpected second line is noticed.
    for (const ScreenModel& s : backend.seen)
      if (RowBytes(s, 22) == FrameLine({{3, line1}}) && RowBytes(s, 23) == FrameLine({{3, line2}}))
        return true;
    return false;
  }

  // The host directory behind drive C:, and in one test behind D: as well.
  fs::path dir_;
  // Holds the clock at the date and time of the expected files for the whole life of the test,
  // since the merged header carries them. Its destructor gives the clock back, so later tests are
  // not affected.
  test::FixedMergeClock clock_;
};

// A row of the summary screen. F9 is the CP437 dot, and four of them replace the directory in the
// display form. The fixed part takes 13 columns, so the file name starts in column 14. A full name
// of 8 plus 3 characters with its dot ends in column 25, clear of the text in column 27.
std::string CountRow(const std::string& file, const std::string& what) {
  return Line({{1, "File C:\\\xF9\xF9\xF9\xF9\\" + file}, {27, what}});
}

// Runs the option once for each pair on the same program state and in the same directory. From the
// second pair on, MERGED.IND is already there with the result of the pair before, so the output
// has to be replaced completely to match.
TEST_F(MergeOptionTest, MergesEachFixturePairAndShowsTheCounts) {
  for (const test::MergePair& p : test::kMergePairs) {
    const std::string stem = p.stem;
    Write("BOOK/" + stem + "1.IND", ReadFixture(stem + "1.IND"));
    Write("BOOK/" + stem + "2.IND", ReadFixture(stem + "2.IND"));
    TypeBookFiles(stem + "1", stem + "2");
    // No space is queued, so the option stays on its summary and the rows can be read below. The
    // assertion stops the test if it ended or failed earlier, as the checks that follow would then
    // look at some other screen.
    ASSERT_TRUE(Run([&] { RunMergeOption(st); })) << stem;

    // The comparison covers the header too, which is why the clock is fixed.
    EXPECT_EQ(HostFile("BOOK/MERGED.IND"), ReadFixture(stem + ".EXP")) << stem;
    // The four counts hang together: records written are those read from both files less those
    // combined. For COMB that is 5 + 4 - 4 = 5, for MIXL 120 + 120 - 2 = 238. A new pair in the
    // table should satisfy the same sum.
    EXPECT_EQ(ScreenRow(4),
              CountRow(stem + "1.IND", "- reading data record #" + std::to_string(p.read1)));
    EXPECT_EQ(ScreenRow(6),
              CountRow(stem + "2.IND", "- reading data record #" + std::to_string(p.read2)));
    EXPECT_EQ(ScreenRow(8),
              CountRow("MERGED.IND", "- writing data record #" + std::to_string(p.written)));
    EXPECT_EQ(Row(10), "Number of combined data records: " + std::to_string(p.combined)) << stem;
    // With no problem cases the row must stay blank; a line reporting 0 would fail here.
    EXPECT_EQ(Row(12), p.problems == 0 ? std::string()
                                       : "Number of problem cases (marked by \"###\"): " +
                                             std::to_string(p.problems))
        << stem;
    // The blanks on either side of the text belong to the prompt, so it starts in column 25 and
    // its first letter stands in column 26.
    EXPECT_EQ(ScreenRow(15), Line({{25, " Press <Space-Bar> to continue "}})) << stem;
  }
}

// The fixture loop checks single rows; this one checks the whole picture, so stray text on the
// rows between the counts is found as well. COMB is used because its one problem case brings out
// row 12.
TEST_F(MergeOptionTest, TheSummaryScreenWithAProblemCase) {
  Write("BOOK/COMB1.IND", ReadFixture("COMB1.IND"));
  Write("BOOK/COMB2.IND", ReadFixture("COMB2.IND"));
  TypeBookFiles("COMB1", "COMB2");
  ASSERT_TRUE(Run([&] { RunMergeOption(st); }));
  // The three files by their display forms with their counts from column 27, the number
  // combined on row 10, the problem cases on row 12, and the space bar on row 15.
  EXPECT_TRUE(ScreenIs(st.screen, R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════


File C:\∙∙∙∙\COMB1.IND    - reading data record #5

File C:\∙∙∙∙\COMB2.IND    - reading data record #4

File C:\∙∙∙∙\MERGED.IND   - writing data record #5

Number of combined data records: 4

Number of problem cases (marked by "###"): 1


                         Press <Space-Bar> to continue










)"));
}

// The same run as for the fixture pairs with one more key. The space answers the summary, the
// option returns, and Run gives false. The output is read after that return, so leaving the
// summary must not disturb the merged file.
TEST_F(MergeOptionTest, TheSpaceBarAfterTheSummaryEndsTheOption) {
  Write("BOOK/INTER1.IND", ReadFixture("INTER1.IND"));
  Write("BOOK/INTER2.IND", ReadFixture("INTER2.IND"));
  TypeBookFiles("INTER1", "INTER2");
  backend.Type(" ");
  EXPECT_FALSE(Run([&] { RunMergeOption(st); }));
  EXPECT_EQ(HostFile("BOOK/MERGED.IND"), ReadFixture("INTER.EXP"));
}

// The first screen of the option, at the directory of the first file, as it stands after a
// refusal: the directory accepted before is offered.
const char* const kFirstScreen = R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

 This Option will merge two sorted SCRIVO files, producing a single file
 ready for formatting by Options 5 or 9.

             ▌All input/output files must bear the extension .IND▐

 Enter the drive and subdirectory [ e.g. B:\AUTHOR\BOOK ]
 from which you wish to read the 1st sorted file.
►C:\BOOK\■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■◄














                                               │ F8:Help │           │ F10:Exit
)";

// Each refusal shows its error box, takes a key and begins the option anew without leaving for the
// menu. The first input is INTER1 throughout; the cases vary the second input and the output.
// Names and file identity are both covered, since a file can be reached by another drive or
// another link.
TEST_F(MergeOptionTest, RefusedFilesStartTheOptionAgain) {
  Write("BOOK/INTER1.IND", ReadFixture("INTER1.IND"));
  Write("BOOK/INTER2.IND", ReadFixture("INTER2.IND"));
  fs::create_directory(dir_ / "OTHER");
  // Has the name of the first input but the contents of the second, so this refusal can rest on
  // the name alone and not on equal contents.
  Write("OTHER/INTER1.IND", ReadFixture("INTER2.IND"));
  // The first three bytes change from *** to +++ at the same length, so every later line of the
  // header keeps its place.
  Write("BOOK/BAD.IND", IndexHeader("Sorted", "x", "\"\"").replace(0, 3, "+++"));
  // Both marker lines are intact, but four lines stand between them where IndexHeader writes ten.
  // This must be told apart from a damaged header, as it has a message of its own.
  Write("BOOK/OLD.IND",
        "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO\r\nx\r\nx\r\nx\r\n"
        "*** USER'S DATA FOLLOWS BELOW ***\r\n\"a\",\"\",\"1\"\r\n");
  // D: reaches the same directory as C:, so D:\BOOK\INTER2.IND is the second input itself.
  st.drives.Map('D', dir_.string());
  // LINK1.IND is a second name of the first input.
  fs::create_hard_link(dir_ / "BOOK" / "INTER1.IND", dir_ / "BOOK" / "LINK1.IND");
  // One row for each refusal: the second input, the output, and the two lines of the error box. An
  // empty second line means that row 23 of the box must be blank.
  const struct {
    const char* what;
    std::string dir2, name2, dir3, name3;
    std::string message, message2;
  } cases[] = {
      {"the same name in another directory", "C:\\OTHER", "INTER1", "C:\\BOOK", "MERGED",
       "File cannot be merged with itself.", ""},
      {"a hard link to the first input", "C:\\BOOK", "LINK1", "C:\\BOOK", "MERGED",
       "File cannot be merged with itself.", ""},
      {"an output named like an input", "C:\\BOOK", "INTER2", "C:\\BOOK", "INTER1",
       "Output file cannot have same name as input file.", ""},
      {"an output that is an input through another drive", "C:\\BOOK", "INTER2", "D:\\BOOK",
       "INTER2", "Output file cannot have same name as input file.", ""},
      {"a corrupted header", "C:\\BOOK", "BAD", "C:\\BOOK", "MERGED",
       "File header (TOC) has been corrupted.  Use your word processor",
       "to correct the header.  Consult the Manual for further directions."},
      {"an old header", "C:\\BOOK", "OLD", "C:\\BOOK", "MERGED",
       "Old version of .IND file.  It must be run through Option 11 in VELLUMAX",
       "and Option 4 in SCRIVO."},
  };
  for (const auto& c : cases) {
    // Neighbouring cases share a message, for example the first two. Without clearing, a box
    // recorded for one case would satisfy the next even if nothing was refused.
    backend.seen.clear();
    backend.record = true;
    TypeFiles("C:\\BOOK", "INTER1", c.dir2, c.name2, c.dir3, c.name3);
    // The last key queued. It leaves nothing to answer the prompts of the new round, so the option
    // comes to rest on its first screen and Run gives true.
    backend.Type(" ");
    ASSERT_TRUE(Run([&] { RunMergeOption(st); })) << c.what;
    EXPECT_TRUE(SawError(c.message, c.message2)) << c.what;
    // The option starts again from its first screen, the first directory offered again.
    EXPECT_TRUE(ScreenIs(st.screen, kFirstScreen)) << c.what;
    // A refusal must come before anything is opened for writing. In two of the cases the output is
    // itself an input, and creating it would have emptied that file.
    EXPECT_EQ(HostFile("BOOK/INTER1.IND"), ReadFixture("INTER1.IND")) << c.what;
    EXPECT_EQ(HostFile("BOOK/INTER2.IND"), ReadFixture("INTER2.IND")) << c.what;
  }
}

// Unlike a refused file name, these errors appear once the merge has begun and do not lead back to
// the first screen: the option shows the error box and throws MenuAbort.
TEST_F(MergeOptionTest, ErrorsThatEndTheOptionReturnToTheMenu) {
  const std::string header = IndexHeader("Sorted", kLetterSort, "\"\"");
  std::string first, second;
  // Builds 2, 4, 6 and so on up to 1200, with the separator placed before every number but the
  // first.
  for (int i = 1; i <= 600; ++i) first += (i > 1 ? ", " : "") + std::to_string(2 * i);
  // The odd numbers from 3 to 803. None of them is in the first list, so combining the two "pear"
  // records cannot drop any as a duplicate: 600 + 401 gives 1001 different citations for one
  // entry.
  for (int i = 1; i <= 401; ++i) second += (i > 1 ? ", " : "") + std::to_string(2 * i + 1);
  Write("BOOK/MANY1.IND", header + "\"pear\",\"\",\"" + first + "\"\r\n");
  Write("BOOK/MANY2.IND", header + "\"pear\",\"\",\"" + second + "\"\r\n");
  // A complete header with no record after it, although its status word says Sorted.
  Write("BOOK/NONE.IND", header);
  Write("BOOK/ONE.IND", header + "\"pear\",\"\",\"1\"\r\n");
  const struct {
    const char *name1, *name2, *line1, *line2;
  } cases[] = {
      {"MANY1", "MANY2", "Excess number of page citations on input record.  Output",
       "file is incomplete.  Cannot continue."},
      {"NONE", "ONE", "Error code: 62", ""},
  };
  for (const auto& c : cases) {
    backend.seen.clear();
    backend.record = true;
    TypeBookFiles(c.name1, c.name2);
    backend.Type(" ");
    // Called directly and not through Run, so that the exception itself reaches the check.
    EXPECT_THROW(RunMergeOption(st), MenuAbort) << c.name1;
    EXPECT_TRUE(SawError(c.line1, c.line2)) << c.name1;
    // The notice is drawn before the exception leaves the option, so it is still on the screen
    // here. Its 30 leading blanks count in the comparison.
    EXPECT_EQ(Row(10), "                              Re-initializing ...");
  }
}

// Files for the mismatch screen: a status word, the sort words and the ignored words of each,
// and the screen shown for them while it waits for the space bar.
struct Mismatch {
  // Names the case in the failure messages.
  const char* what;
  // Passed to IndexHeader as they are, so the sort words and ignored words carry their own quotes
  // and commas.
  std::string status1, sort1, words1, status2, sort2, words2;
  const char* screen;
};

// These three differ from kLetterSort in chosen places: the second word here, the first in
// kNamesSort, the third and fourth in kOtherFlags. Each place has its own row on the mismatch
// screen, so the marks show which words were compared. The last word is shown translated: Greek as
// Beta, German as Eszett.
const std::string kWordSort = "\"Merged\",\"Word-by-word\",\"Float\",\"Greek\"";
const std::string kNamesSort = "\"Names/Subjects\",\"Letter-by-letter\",\"Float\",\"Greek\"";
const std::string kOtherFlags = "\"Merged\",\"Letter-by-letter\",\"Sink\",\"German\"";

// The first file is always sorted by kLetterSort, and each case changes one thing, or two for the
// flags. The status row is marked for any file that is not sorted, so two unsorted files are
// refused although their headers agree.
TEST_F(MergeOptionTest, MismatchedFilesAreShownSideBySideAndRefused) {
  // The usual list of two words. The expected pictures compare lists place by place along file 2's
  // list: "a", "of", "the" parts from it at the second word and "a" alone has no second word, so
  // both show different lists. With "a", "the", "zoo" both of file 2's words find their match, and
  // the counts 3 and 2 are shown instead.
  const std::string at = "\"a\",\"the\"";
  // In each screen the files by their display forms on row 6, the five parameters on rows 8-12
  // and the ignored words on row 13, each marked "*" in column 3 where the files differ.
  const Mismatch cases[] = {
      {"letter by letter against word by word", "Sorted", kLetterSort, at, "Sorted", kWordSort, at,
       R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot
  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.
╓──────────────────────────────────────────────────────────────────────────────╖
║                          C:\∙∙∙∙\ONE.IND         C:\∙∙∙∙\TWO.IND             ║
║                                                                              ║
║  Status:                 Sorted                  Sorted                      ║
║  Sort 1 or 2:            Merged                  Merged                      ║
║ *By letter or word:      Letter-by-letter        Word-by-word                ║
║  "Mac" and "Mc":         Float                   Float                       ║
║  Character 225 (ß):      Beta                    Beta                        ║
║  Ignored words:          2                    2                              ║
║                                                                              ║
║ * Error(s)                                                                   ║
║   Option 8 is cancelled.                                                     ║
║                                                                              ║
║                        Press <Space-Bar> to continue                         ║
╙──────────────────────────────────────────────────────────────────────────────╜






)"},
      {"both unsorted", "Unsorted", kLetterSort, at, "Unsorted", kLetterSort, at, R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot
  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.
╓──────────────────────────────────────────────────────────────────────────────╖
║                          C:\∙∙∙∙\ONE.IND         C:\∙∙∙∙\TWO.IND             ║
║                                                                              ║
║ *Status:                 Unsorted                Unsorted                    ║
║  Sort 1 or 2:            Merged                  Merged                      ║
║  By letter or word:      Letter-by-letter        Letter-by-letter            ║
║  "Mac" and "Mc":         Float                   Float                       ║
║  Character 225 (ß):      Beta                    Beta                        ║
║  Ignored words:          2                    2                              ║
║                                                                              ║
║ * Error(s)                                                                   ║
║   Option 8 is cancelled.                                                     ║
║                                                                              ║
║                        Press <Space-Bar> to continue                         ║
╙──────────────────────────────────────────────────────────────────────────────╜






)"},
      {"empty against sorted", "Empty", kLetterSort, at, "Sorted", kLetterSort, at, R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot
  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.
╓──────────────────────────────────────────────────────────────────────────────╖
║                          C:\∙∙∙∙\ONE.IND         C:\∙∙∙∙\TWO.IND             ║
║                                                                              ║
║ *Status:                 Empty (unsorted)        Sorted                      ║
║  Sort 1 or 2:            Merged                  Merged                      ║
║  By letter or word:      Letter-by-letter        Letter-by-letter            ║
║  "Mac" and "Mc":         Float                   Float                       ║
║  Character 225 (ß):      Beta                    Beta                        ║
║  Ignored words:          2                    2                              ║
║                                                                              ║
║ * Error(s)                                                                   ║
║   Option 8 is cancelled.                                                     ║
║                                                                              ║
║                        Press <Space-Bar> to continue                         ║
╙──────────────────────────────────────────────────────────────────────────────╜






)"},
      // Both show as sorted; only the kind of sort is marked.
      {"one alphabet against names first", "Sorted", kLetterSort, at, "Sorted", kNamesSort, at,
       R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot
  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.
╓──────────────────────────────────────────────────────────────────────────────╖
║                          C:\∙∙∙∙\ONE.IND         C:\∙∙∙∙\TWO.IND             ║
║                                                                              ║
║  Status:                 Sorted                  Sorted                      ║
║ *Sort 1 or 2:            Merged                  Names/Subjects              ║
║  By letter or word:      Letter-by-letter        Letter-by-letter            ║
║  "Mac" and "Mc":         Float                   Float                       ║
║  Character 225 (ß):      Beta                    Beta                        ║
║  Ignored words:          2                    2                              ║
║                                                                              ║
║ * Error(s)                                                                   ║
║   Option 8 is cancelled.                                                     ║
║                                                                              ║
║                        Press <Space-Bar> to continue                         ║
╙──────────────────────────────────────────────────────────────────────────────╜






)"},
      {"the other two flags", "Sorted", kLetterSort, at, "Sorted", kOtherFlags, at, R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot
  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.
╓──────────────────────────────────────────────────────────────────────────────╖
║                          C:\∙∙∙∙\ONE.IND         C:\∙∙∙∙\TWO.IND             ║
║                                                                              ║
║  Status:                 Sorted                  Sorted                      ║
║  Sort 1 or 2:            Merged                  Merged                      ║
║  By letter or word:      Letter-by-letter        Letter-by-letter            ║
║ *"Mac" and "Mc":         Float                   Sink                        ║
║ *Character 225 (ß):      Beta                    Eszett                      ║
║  Ignored words:          2                    2                              ║
║                                                                              ║
║ * Error(s)                                                                   ║
║   Option 8 is cancelled.                                                     ║
║                                                                              ║
║                        Press <Space-Bar> to continue                         ║
╙──────────────────────────────────────────────────────────────────────────────╜






)"},
      {"a word that differs", "Sorted", kLetterSort, "\"a\",\"of\",\"the\"", "Sorted", kLetterSort,
       at, R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot
  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.
╓──────────────────────────────────────────────────────────────────────────────╖
║                          C:\∙∙∙∙\ONE.IND         C:\∙∙∙∙\TWO.IND             ║
║                                                                              ║
║  Status:                 Sorted                  Sorted                      ║
║  Sort 1 or 2:            Merged                  Merged                      ║
║  By letter or word:      Letter-by-letter        Letter-by-letter            ║
║  "Mac" and "Mc":         Float                   Float                       ║
║  Character 225 (ß):      Beta                    Beta                        ║
║ *Ignored words:            ---- different lists ----                         ║
║                                                                              ║
║ * Error(s)                                                                   ║
║   Option 8 is cancelled.                                                     ║
║                                                                              ║
║                        Press <Space-Bar> to continue                         ║
╙──────────────────────────────────────────────────────────────────────────────╜






)"},
      // File 2's words all stand in file 1's list: only the counts differ.
      {"one word more", "Sorted", kLetterSort, "\"a\",\"the\",\"zoo\"", "Sorted", kLetterSort, at,
       R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot
  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.
╓──────────────────────────────────────────────────────────────────────────────╖
║                          C:\∙∙∙∙\ONE.IND         C:\∙∙∙∙\TWO.IND             ║
║                                                                              ║
║  Status:                 Sorted                  Sorted                      ║
║  Sort 1 or 2:            Merged                  Merged                      ║
║  By letter or word:      Letter-by-letter        Letter-by-letter            ║
║  "Mac" and "Mc":         Float                   Float                       ║
║  Character 225 (ß):      Beta                    Beta                        ║
║ *Ignored words:          3                    2                              ║
║                                                                              ║
║ * Error(s)                                                                   ║
║   Option 8 is cancelled.                                                     ║
║                                                                              ║
║                        Press <Space-Bar> to continue                         ║
╙──────────────────────────────────────────────────────────────────────────────╜






)"},
      {"one word less", "Sorted", kLetterSort, "\"a\"", "Sorted", kLetterSort, at, R"(
═══════════════════╡ Option 8 - MERGE TWO SORTED .IND FILES ╞═══════════════════

  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot
  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.
╓──────────────────────────────────────────────────────────────────────────────╖
║                          C:\∙∙∙∙\ONE.IND         C:\∙∙∙∙\TWO.IND             ║
║                                                                              ║
║  Status:                 Sorted                  Sorted                      ║
║  Sort 1 or 2:            Merged                  Merged                      ║
║  By letter or word:      Letter-by-letter        Letter-by-letter            ║
║  "Mac" and "Mc":         Float                   Float                       ║
║  Character 225 (ß):      Beta                    Beta                        ║
║ *Ignored words:            ---- different lists ----                         ║
║                                                                              ║
║ * Error(s)                                                                   ║
║   Option 8 is cancelled.                                                     ║
║                                                                              ║
║                        Press <Space-Bar> to continue                         ║
╙──────────────────────────────────────────────────────────────────────────────╜






)"},
  };
  for (const Mismatch& c : cases) {
    // One record in each file, in order between them, so nothing but the headers can cause the
    // refusal. The file with the status word Empty has a record too: the screen goes by the
    // header's word.
    Write("BOOK/ONE.IND", IndexHeader(c.status1, c.sort1, c.words1) + "\"a\",\"\",\"1\"\r\n");
    Write("BOOK/TWO.IND", IndexHeader(c.status2, c.sort2, c.words2) + "\"b\",\"\",\"2\"\r\n");
    // The backend's counter runs on through all the cases, so each case is measured from its value
    // at the start.
    const int beeps = backend.beeps;
    backend.record = true;
    // Emptied for each case so that the last recorded screen belongs to this run. Recording must
    // be on before the option starts, or there is no last screen to take below.
    backend.seen.clear();
    TypeBookFiles("ONE", "TWO");
    backend.Type(" ");
    // The space bar under the screen leaves for the menu without merging.
    EXPECT_THROW(RunMergeOption(st), MenuAbort) << c.what;
    // While the frame was up, row 10 held the line "By letter or word", so this also shows that
    // the frame has been cleared away.
    EXPECT_EQ(Row(10), "                              Re-initializing ...");
    EXPECT_EQ(backend.beeps, beeps + 1) << c.what;

    // The current screen already holds the notice checked above, so the picture comes from the
    // recording. The space is the last key read, which makes the last recorded screen the one with
    // the frame. The reference is good until the list is cleared for the next case.
    const ScreenModel& shown = backend.seen.back();  // waiting for the space bar
    EXPECT_TRUE(ScreenIs(shown, c.screen)) << c.what;
  }
}

// The order of the ignored words in a header must not count as a mismatch. The records are chosen
// so that the list also matters to the merge: without "the" both have the same key.
TEST_F(MergeOptionTest, WordListsInAnotherOrderAreTheSameList) {
  Write("BOOK/ONE.IND",
        IndexHeader("Sorted", kLetterSort, "\"the\",\"a\"") + "\"The Apple\",\"\",\"1\"\r\n");
  Write("BOOK/TWO.IND",
        IndexHeader("Sorted", kLetterSort, "\"a\",\"the\"") + "\"apple\",\"\",\"2\"\r\n");
  TypeBookFiles("ONE", "TWO");
  ASSERT_TRUE(Run([&] { RunMergeOption(st); }));
  // Equal keys alone do not combine two records; their raw texts differ, so both are written.
  EXPECT_EQ(Row(10), "Number of combined data records: 0");
  // Searched for a passage and not compared whole, as the rest of the header is not the point
  // here. The passage runs from the ignored words to the last record, which also pins the order in
  // which the list is written: "a" before "the", though file 1 had them the other way round.
  const std::string out = HostFile("BOOK/MERGED.IND");
  // "The Apple" keys as "apple" without its ignored word; the raw texts then decide.
  EXPECT_NE(out.find("     \"a\",\"the\"\r\n*** USER'S DATA FOLLOWS BELOW ***\r\n"
                     "\"The Apple\",\"\",\"1\"\r\n\"apple\",\"\",\"2\"\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vx
