// The sort of one index file, or of entries in plain text: the header it writes, the options over
// the input's parameters, the combining of one entry read several times, and every refusal, each
// naming the line it found.
#include "sort/sort_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/clock.h"
#include "files/host_io.h"
#include "sort/line_failure.h"
#include "sort/memory_plan.h"
#include "sort/sort_fixture.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

const DateTime kClock{2026, 12, 24, 9, 8, 7};

// The header of an index file.
std::string IndexHeader(const std::string& status, const std::string& sort_words,
                        const std::string& ignored = "\"a\",\"the\"") {
  return "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
         "Last item entered:\r\n     \"pear\",\"\",\"7\"\r\nDate, time, status:\r\n"
         "     \"01-02-1993\",\"08:00:00\",\"" +
         status + "\"\r\nSort parameters:\r\n     " + sort_words +
         "\r\nWords to be ignored in sorting:\r\n     " + ignored +
         "\r\n*** USER'S DATA FOLLOWS BELOW ***\r\n";
}
const std::string kLetter = "\"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"";

class SortFileTest : public ::testing::Test {
 protected:
  SortFileTest() { SetClockForTests(&kClock); }
  ~SortFileTest() override {
    SetClockForTests(nullptr);
    ResetHost();
  }
  SortOptions Options(std::size_t memory = std::size_t{64} << 20, unsigned workers = 0) const {
    SortOptions o;
    o.MemoryLimit = memory;
    o.Workers = workers;
    o.WorkDirectory = work.path();
    return o;
  }
  SortOptions PlainText(TextEncoding encoding = TextEncoding::kUtf8) const {
    SortOptions o = Options();
    o.Format = InputFormat::kPlainText;
    o.Encoding = encoding;
    return o;
  }
  // The failure that sorting `input` throws; a LineFailure's line and detail with it.
  LineFailure FailureOf(const std::string& input, const SortOptions& options) const {
    try {
      SortText(input, options);
    } catch (const LineFailure& f) {
      return f;
    } catch (const Failure& f) {
      return LineFailure(f, 0);
    }
    ADD_FAILURE() << "no failure";
    return LineFailure(0);
  }

  TempDir work;
};

TEST_F(SortFileTest, WritesASortedHeaderOfTheInputsParametersWordsAndLastItem) {
  struct Case {
    const char* status;  // of the input
    const char* sort_words;
    const char* written;  // line 7's status and line 9 of the sorted file
  } cases[] = {
      {"Unsorted", "\"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"",
       "\"Sorted\"\r\nSort parameters:\r\n     "
       "\"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\""},
      {"", "\"Names/Subjects\",\"Word-by-word\",\"Sink\",\"German\"",
       "\"Sorted\"\r\nSort parameters:\r\n     "
       "\"Names/Subjects\",\"Word-by-word\",\"Sink\",\"German\""},
      {"Sorted", "\"Names/Subjects\",\"Letter-by-letter\",\"Float\",\"Greek\"",
       "\"Sorted\"\r\nSort parameters:\r\n     "
       "\"Names/Subjects\",\"Letter-by-letter\",\"Float\",\"Greek\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const Sorted s =
        SortText(IndexHeader(c.status, c.sort_words) + "\"b\",\"\",\"2\"\r\n", Options());
    EXPECT_EQ(HeaderOf(s.output),
              "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
              "Last item entered:\r\n     \"pear\",\"\",\"7\"\r\nDate, time, status:\r\n"
              "     \"12-24-2026\",\"09:08:07\"," +
                  std::string(c.written) +
                  "\r\nWords to be ignored in sorting:\r\n     \"a\",\"the\"\r\n"
                  "*** USER'S DATA FOLLOWS BELOW ***\r\n");
  }
}

TEST_F(SortFileTest, OptionsReplaceTheInputsParametersAndWords) {
  const std::string records =
      "\"newark\",\"\",\"1\"\r\n\"The Beatles\",\"\",\"2\"\r\n\"new york\",\"\",\"3\"\r\n"
      "\"Paris\",\"\",\"4\"\r\n\"apples\",\"\",\"5\"\r\n";
  const std::string input = IndexHeader("Unsorted", kLetter) + records;
  struct Case {
    const char* what;
    void (*set)(SortOverrides&);
    std::vector<std::string> subjects;  // in the order written
    const char* line9;
    const char* line11;
  } cases[] = {
      {"the input's: letter by letter, the ignored",
       [](SortOverrides&) {},
       {"apples", "The Beatles", "newark", "new york", "Paris"},
       "\"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"",
       "\"a\",\"the\""},
      {"word by word",
       [](SortOverrides& o) { o.LetterByLetter = 2; },
       {"apples", "The Beatles", "new york", "newark", "Paris"},
       "\"Merged\",\"Word-by-word\",\"Float\",\"Greek\"",
       "\"a\",\"the\""},
      {"names first",
       [](SortOverrides& o) { o.SortKind = 2; },
       {"The Beatles", "Paris", "apples", "newark", "new york"},
       "\"Names/Subjects\",\"Letter-by-letter\",\"Float\",\"Greek\"",
       "\"a\",\"the\""},
      {"no ignored words, sink, German",
       [](SortOverrides& o) {
         o.MacFloat = 2;
         o.GreekBeta = 2;
         o.Words = IgnoredWords{};
       },
       {"apples", "newark", "new york", "Paris", "The Beatles"},
       "\"Merged\",\"Letter-by-letter\",\"Sink\",\"German\"",
       "\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SortOptions o = Options();
    c.set(o.Overrides);
    const Sorted s = SortText(input, o);
    std::vector<std::string> subjects;
    for (const std::string& line : RecordsOf(s.output))
      subjects.push_back(line.substr(1, line.find('"', 1) - 1));
    EXPECT_EQ(subjects, c.subjects);
    const std::string header = HeaderOf(s.output);
    EXPECT_NE(header.find("Sort parameters:\r\n     " + std::string(c.line9) + "\r\n"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find("sorting:\r\n     " + std::string(c.line11) + "\r\n"), std::string::npos)
        << header;
  }
}

TEST_F(SortFileTest, ASortedFileSortsToItself) {
  const std::string coast = ReadFile(std::string(VX_TESTS) + "/../examples/COAST.IND");
  const std::vector<std::string> records = RecordsOf(coast);
  ASSERT_GT(records.size(), 200u);
  for (const std::size_t memory : {std::size_t{64} << 20, std::size_t{2048}}) {
    EXPECT_EQ(RecordsOf(SortText(coast, Options(memory)).output), records);
    const std::string shuffled = HeaderOf(coast) + Joined(Shuffled(records, 3));
    EXPECT_EQ(RecordsOf(SortText(shuffled, Options(memory)).output), records);
  }
}

// The records of one entry are combined in input order, one after the other, as the merge
// combines an entry found in both of its files: a later record's flag goes, a first record's flag
// is dropped before its citations are sorted, and a citation found twice keeps the lists joined
// as they came. However the records fall into runs.
TEST_F(SortFileTest, CombinesTheRecordsOfOneEntryInInputOrder) {
  const std::string input = IndexHeader("Unsorted", kLetter) +
                            "\"x\",\"\",\"5\"\r\n\"y\",\"\",\"2\"\r\n\"x\",\"\",\"3\"\r\n"
                            "\"z\",\"\",\"### 9\"\r\n\"y\",\"\",\"### 4 , 6\"\r\n"
                            "\"x\",\"\",\"5\"\r\n\"z\",\"\",\"1\"\r\n\"x\",\"sub\",\"8\"\r\n";
  const std::vector<std::string> expected = {
      "\"x\",\"\",\"### 3, 5, 5\"\r\n",  // 5 and 3 make 3, 5; then 5 again
      "\"x\",\"sub\",\"8\"\r\n",
      "\"y\",\"\",\"2, 4, 6\"\r\n",
      "\"z\",\"\",\"1, 9\"\r\n",
  };
  for (const std::size_t memory : {std::size_t{64} << 20, std::size_t{40}}) {
    const Sorted s = SortText(input, Options(memory));
    EXPECT_EQ(RecordsOf(s.output), expected) << memory;
    EXPECT_EQ(s.counts.Read1, 8u);
    EXPECT_EQ(s.counts.Written, 4u);
    EXPECT_EQ(s.counts.Combined(), 4u);
    EXPECT_EQ(s.counts.Problems, 1u);
  }
  EXPECT_GT(SortText(input, Options(40)).counts.Runs, 4u);
}

TEST_F(SortFileTest, AnEntryWithTooManyCitationsIsRefused) {
  std::string first, second;
  for (int i = 1; i <= 600; ++i) {
    first += (i > 1 ? ", " : "") + std::to_string(i);
    second += (i > 1 ? ", " : "") + std::to_string(600 + i);
  }
  const std::string input = IndexHeader("Unsorted", kLetter) + "\"big\",\"\",\"" + first +
                            "\"\r\n\"big\",\"\",\"" + second + "\"\r\n";
  EXPECT_EQ(FailureOf(input, Options()).code, 219);
}

TEST_F(SortFileTest, AFileWithoutRecordsGivesAHeaderAlone) {
  const Sorted s = SortText(IndexHeader("Empty", kLetter), Options());
  EXPECT_EQ(s.output, HeaderOf(s.output));
  EXPECT_EQ(s.counts.Runs, 0u);
  EXPECT_NE(s.output.find("\"09:08:07\",\"Sorted\""), std::string::npos);
}

TEST_F(SortFileTest, ABadHeaderIsRefusedBeforeAnythingIsWritten) {
  std::string corrupted = IndexHeader("Unsorted", kLetter);
  corrupted.replace(corrupted.find("Sort parameters:"), 4, "Sord");
  const std::string old_layout =
      "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version 7\r\nx\r\nx\r\nx\r\n"
      "*** USER'S DATA FOLLOWS BELOW ***\r\n\"a\\b\",\"1\"\r\n";
  for (const auto& [input, code] : {std::pair{corrupted, 210}, std::pair{old_layout, 211}}) {
    ByteReader in = ByteReader::FromString(input);
    StringSink out;
    try {
      SortIndexFile(in, out, Options());
      ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, code);
    }
    EXPECT_EQ(out.text, "");
  }
}

// Every refusal of a line names the line: counted in the whole file (the header is lines 1-12 of
// an index file), blank lines and every kind of line end included, across blocks read by
// several threads.
TEST_F(SortFileTest, ARefusedLineIsNamedByItsNumber) {
  const std::string header = IndexHeader("Unsorted", kLetter);
  constexpr InputFormat kIndex = InputFormat::kIndexFile, kTsv = InputFormat::kPlainText,
                        kIdx = InputFormat::kIdx;
  struct Case {
    const char* what;
    InputFormat format;
    std::string lines;  // before the bad one, which is line 4 of these
    std::string bad;
    int code;
    const char* detail;
  } cases[] = {
      {"an open quote", kIndex, "\"a\",\"\",\"1\"\r\n\r\n\"b\",\"\",\"2\"\n", "\"c\",\"\",\"3\r\n",
       232, ""},
      {"a byte 0", kIndex, "\"a\",\"\",\"1\"\r\"b\",\"\",\"2\"\r\n   \r\n",
       std::string("\"c\",\"\0\",\"3\"\r\n", 13), 231, ""},
      {"a field too long", kIndex, "\"a\",\"\",\"1\"\r\n\n\n",
       "\"" + std::string(32768, 'c') + "\"\r\n", 230, ""},
      {"a line longer than 1 MB", kIndex, "\"a\",\"\",\"1\"\r\n\n\n",
       std::string(2 << 20, ' ') + "\r\n", 234, ""},
      {"a fourth field", kTsv, "a\t\t1\n\n\t\n", "a\tb\tc\td\n", 240, ""},
      {"a character code page 437 cannot hold", kTsv, "a\r\nb\r\nc\r\n",
       "caf\xC3\xA9 \xE2\x82\xAC\n", 241, "\"\xE2\x82\xAC\" (U+20AC)"},
      {"bytes that are not UTF-8", kTsv, "a\rb\rc\r", "caf\xE9\n", 242, "byte 0xE9"},
      {"a double quote", kTsv, "a\nb\nc\n", "say \"cheese\"\t\t1\n", 233, ""},
      {"a field too long", kTsv, "a\nb\nc\n", std::string(32768, 'x') + "\n", 230, ""},
      {"an .idx line that is not an entry", kIdx, "\\indexentry{a}{1}\n\n\n", "\\index{b}{2}\n",
       243, ""},
      {"unbalanced braces", kIdx, "\\indexentry{a}{1}\r\n \r\n\r\n", "\\indexentry{a{b}{2}\n", 244,
       ""},
      {"a missing page", kIdx, "\\indexentry{a}{1}\r\r\r", "\\indexentry{b}\r", 245, ""},
      {"bytes that are not UTF-8 in an .idx line", kIdx, "\n\n\n", "\\indexentry{caf\xE9}{1}\n",
       242, "byte 0xE9"},
      {"a double quote in an .idx line", kIdx, "\n\n\n", "\\indexentry{say \"\"hi}{1}\n", 233, ""},
  };
  for (const Case& c : cases) {
    for (const auto& [memory, workers] :
         {std::pair{std::size_t{64} << 20, 0u}, std::pair{std::size_t{8} << 20, 3u}}) {
      SCOPED_TRACE(std::string(c.what) + (workers ? ", threads" : ""));
      // Many good lines first, blank ones among them, so that the bad one is far into the file
      // and blocks away.
      std::string good;
      std::uint64_t lines = 0;
      for (int i = 0; i < 20000; ++i) {
        const std::string n = std::to_string(i);
        good += c.format == kTsv   ? "entry " + n + "\t\t" + n + "\n"
                : c.format == kIdx ? "\\indexentry{entry " + n + "}{" + n + "}\n"
                                   : "\"entry " + n + "\",\"\",\"" + n + "\"\r\n";
        ++lines;
        if (i % 997 == 0) {
          good += "\r\n\r";
          lines += 2;
        }
      }
      const bool index = c.format == kIndex;
      const std::string input = (index ? header : "") + good + c.lines + c.bad + good;
      SortOptions o = Options();
      o.Format = c.format;
      o.MemoryLimit = memory;
      o.Workers = workers;
      const LineFailure f = FailureOf(input, o);
      EXPECT_EQ(f.code, c.code);
      EXPECT_EQ(f.Line, (index ? 12u : 0u) + lines + 4u);
      EXPECT_EQ(f.Detail, c.detail);
    }
  }
}

TEST_F(SortFileTest, ReadsEntriesInPlainText) {
  const std::string input =
      "\xEF\xBB\xBF"  // the byte-order mark of a UTF-8 file
      "  Zola, \xC3\x89mile \t works\t12, 40  \r\n"
      "\r\n"
      " \t \t\n"
      "apples\n"
      "pears\t\t7\r"
      "caf\xC3\xA9s\tin Paris\t3";
  const Sorted s = SortText(input, PlainText());
  EXPECT_EQ(RecordsOf(s.output), (std::vector<std::string>{
                                     "\"apples\",\"\",\"\"\r\n",
                                     "\"caf\x82s\",\"in Paris\",\"3\"\r\n",
                                     "\"pears\",\"\",\"7\"\r\n",
                                     "\"Zola, \x90mile\",\"works\",\"12, 40\"\r\n",
                                 }));
  // The header of the defaults; the last entry read is the last item entered.
  EXPECT_EQ(HeaderOf(s.output),
            "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
            "Last item entered:\r\n     \"caf\x82s\",\"in Paris\",\"3\"\r\n"
            "Date, time, status:\r\n     \"12-24-2026\",\"09:08:07\",\"Sorted\"\r\n"
            "Sort parameters:\r\n     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"\r\n"
            "Words to be ignored in sorting:\r\n"
            "     \"&\",\"a\",\"an\",\"and\",\"in\",\"of\",\"on\",\"the\"\r\n"
            "*** USER'S DATA FOLLOWS BELOW ***\r\n");
  // In code page 437 the bytes are taken as they are.
  const Sorted cp437 =
      SortText("\x8E gypten\t\t5\n\x82t\x82\t\t6\n", PlainText(TextEncoding::kCp437));
  EXPECT_EQ(RecordsOf(cp437.output), (std::vector<std::string>{"\"\x8E gypten\",\"\",\"5\"\r\n",
                                                               "\"\x82t\x82\",\"\",\"6\"\r\n"}));
}

// The entries of a LaTeX document: the lines of one entry, wherever they stand and however they
// fall into runs, make one record with one page list; the header is the plain text's, its last
// item the last line's entry.
TEST_F(SortFileTest, ReadsTheEntriesOfALatexDocument) {
  const std::string input =
      "\\indexentry{pear|(}{5}\n"
      "\\indexentry{fruit!pear}{2}\n"
      "\\indexentry{apple|textbf}{9}\n"
      "\n"
      "\\indexentry{pear}{6}\r\n"
      "\\indexentry{apple}{3}\n"
      "\\indexentry{moby@\\textit{Moby}}{4}\n"
      "\\indexentry{pear|)}{8}\n"
      "\\indexentry{apple}{3}\n"
      "\\indexentry{fruit|see{apple}}{2}\n"
      "\\indexentry{fruit!pear|seealso{apple}}{7}\n"
      "\\indexentry{\xC3\x89luard@\\'Eluard}{1}\n"
      "\\indexentry{pear}{10}";
  const std::vector<std::string> expected = {
      "\"\x90luard\",\"\",\"1\"\r\n",  // a capital with an accent before small letters
      "\"apple\",\"\",\"3, b<9>b\"\r\n",
      "\"fruit\",\"\",\"See apple\"\r\n",
      "\"fruit\",\"pear\",\"2. See also apple\"\r\n",
      "\"i<Moby>i{moby}\",\"\",\"4\"\r\n",
      "\"pear\",\"\",\"5-8, 10\"\r\n",
  };
  SortOptions o = Options();
  o.Format = InputFormat::kIdx;
  for (const std::size_t memory : {std::size_t{64} << 20, std::size_t{40}}) {
    SCOPED_TRACE(memory);
    o.MemoryLimit = memory;
    const Sorted s = SortText(input, o);
    EXPECT_EQ(RecordsOf(s.output), expected);
    EXPECT_EQ(s.counts.Read1, 12u);
    EXPECT_EQ(s.counts.Written, 6u);
    EXPECT_TRUE(s.counts.Notes.Empty());
    EXPECT_EQ(HeaderOf(s.output),
              "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
              "Last item entered:\r\n     \"pear\",\"\",\"10\"\r\n"
              "Date, time, status:\r\n     \"12-24-2026\",\"09:08:07\",\"Sorted\"\r\n"
              "Sort parameters:\r\n     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"\r\n"
              "Words to be ignored in sorting:\r\n"
              "     \"&\",\"a\",\"an\",\"and\",\"in\",\"of\",\"on\",\"the\"\r\n"
              "*** USER'S DATA FOLLOWS BELOW ***\r\n");
  }
  EXPECT_GT(SortText(input, o).counts.Runs, 4u);
}

// What the reading notes keeps the number of its first line across blocks read by several
// threads; what the page lists note names the entry.
TEST_F(SortFileTest, NotesOfAnIdxFileSayWhereTheyWereFirst) {
  std::string input;
  for (int i = 0; i < 30000; ++i)
    input += "\\indexentry{entry " + std::to_string(i) + "}{" + std::to_string(i) + "}\n";
  input += "\\indexentry{a!b!c}{1}\n\\indexentry{\\alpha}{2}\n\\indexentry{r|(}{3}\n";
  input += input;  // each note twice, the second time far from the first
  SortOptions o = Options(std::size_t{8} << 20, 3);
  o.Format = InputFormat::kIdx;
  const Sorted s = SortText(input, o);
  const std::vector<ReadingNote> notes = s.counts.Notes.All();
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].What, "Third levels joined to the second");
  EXPECT_EQ(notes[0].FirstLine, 30001u);
  EXPECT_EQ(notes[0].Count, 2u);
  EXPECT_EQ(notes[1].What, "\\alpha kept as written");
  EXPECT_EQ(notes[1].FirstLine, 30002u);
  EXPECT_EQ(notes[1].Count, 2u);
  // The two starts of the range are one entry's: the second one opens it again, and it is never
  // closed.
  EXPECT_EQ(notes[2].What, "Ranges opened again before they closed, the second start left out");
  EXPECT_EQ(notes[2].FirstEntry, "\"r\",\"\"");
  EXPECT_EQ(notes[3].What, "Ranges never closed, their first page kept alone");
}

// A Ctrl-Z ends the text only where nothing but line ends follow it in the whole input; one that
// ends a line is an ordinary byte wherever the blocks in which the input is read happen to end.
TEST_F(SortFileTest, ACtrlZEndsTheInputOnlyAtItsEnd) {
  SortOptions o = PlainText(TextEncoding::kCp437);
  o.MemoryLimit = 512 * 1024;
  const std::size_t block = PlanMemory(o.MemoryLimit, o.Workers).BlockBytes;
  const std::string ctrl_z_entry = "\"\x1A\",\"\",\"\"\r\n";
  for (std::size_t at = block - 4; at <= block + 4; ++at) {
    SCOPED_TRACE("the line of the Ctrl-Z ends at byte " + std::to_string(at));
    const std::string text = std::string(at - 3, 'f') + "\n\x1A\nzebra\t\t2\n";
    ASSERT_EQ(text.find("\x1A\n") + 2, at);
    const std::vector<std::string> records = RecordsOf(SortText(text, o).output);
    EXPECT_EQ(records.size(), 3u);
    EXPECT_NE(std::find(records.begin(), records.end(), ctrl_z_entry), records.end());
  }
  // At the very end it is the end of the text.
  EXPECT_EQ(RecordsOf(SortText("zebra\t\t2\n\x1A\r\n", o).output),
            std::vector<std::string>{"\"zebra\",\"\",\"2\"\r\n"});
}

// The runs of a sort go to work files without a name: none is left however the sort ends, also
// where the file system has no unnamed files and each is made under a name and unlinked at once.
TEST_F(SortFileTest, LeavesNoWorkFileBehind) {
  static int named;
  named = 0;
  std::string input = IndexHeader("Unsorted", kLetter);
  for (int i = 0; i < 3000; ++i)
    input += "\"entry " + std::to_string((i * 7919) % 3000) + "\",\"\",\"" + std::to_string(i) +
             "\"\r\n";
  const std::string bad = input + "\"late\",\"\r\n";
  for (const bool unnamed : {true, false}) {
    if (!unnamed) {
      Host().open = [](const char* path, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
          errno = EOPNOTSUPP;
          return -1;
        }
        if (flags & O_CREAT) ++named;
        return ::open(path, flags, mode);
      };
    }
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    const Sorted s = SortText(input, Options(8192));
    EXPECT_EQ(RecordsOf(s.output).size(), 3000u);
    EXPECT_GT(s.counts.Runs, 10u);
    EXPECT_TRUE(fs::is_empty(work.path()));
    EXPECT_EQ(FailureOf(bad, Options(8192)).code, 232);
    EXPECT_TRUE(fs::is_empty(work.path()));
  }
  EXPECT_GT(named, 10) << "the work files were not made under names";
}

TEST_F(SortFileTest, AWorkDirectoryThatIsNotThereIsNamed) {
  std::string input = IndexHeader("Unsorted", kLetter);
  for (int i = 0; i < 200; ++i) input += "\"e" + std::to_string(200 - i) + "\",\"\",\"1\"\r\n";
  SortOptions o = Options(1024);
  o.WorkDirectory = work.At("missing");
  const LineFailure f = FailureOf(input, o);
  EXPECT_EQ(f.code, 76);
  EXPECT_EQ(f.path, work.At("missing"));
}

}  // namespace
}  // namespace vx::test
