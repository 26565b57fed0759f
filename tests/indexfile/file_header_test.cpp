// The header: the lines built and written, the checks of a header read, and the round trip.
#include "indexfile/file_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/clock.h"
#include "files/failure.h"
#include "indexfile/index_record.h"

namespace vx {
namespace {

class FileHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static because its address is handed over: a local object would be gone before the test body
    // runs.
    static const DateTime fixed{2024, 3, 7, 9, 5, 3};
    SetClockForTests(&fixed);
  }
  // Runs even when an ASSERT ends the test early, so the pointer to the fixed time does not stay
  // set for tests outside this fixture.
  void TearDown() override { SetClockForTests(nullptr); }

  static std::string Written(const FileHeader& h) {
    StringSink sink;
    WriteFileHeader(sink, h);
    return sink.text;
  }
  // The line end also follows the last line, so records can be appended directly. Passing another
  // end gives the same header with LF or CR alone.
  static std::string Joined(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    return text;
  }
  // The reader is local and its position is lost on return. Tests that go on to the records, or
  // check the offset, make their own ByteReader. What h held before the call is passed in as it
  // is, which some tests use to see what a read replaces or leaves.
  static HeaderCheckResult Read(const std::string& text, FileHeader& h) {
    ByteReader in = ByteReader::FromString(text);
    return ReadFileHeader(in, h);
  }
};

// The twelve lines of a valid header, for the checks to spoil one by one.
std::vector<std::string> ValidLines() {
  // Header line n is element n - 1. Unchanged, these lines decode to status 1, sort parameters {1,
  // 1, 1, 1} and the words "a" and "the" padded to eight characters. Tests that change one line
  // rely on those values for the rest.
  return {"*** FILE HEADER [DO NOT MODIFY] ***",
          "SCRIVO version:",
          "     \"8.02\"",
          "Last item entered:",
          "     \"Smith, John\",\"early life\",\"12\"",
          "Date, time, status:",
          "     \"03-07-2024\",\"09:05:03\",\"Sorted\"",
          "Sort parameters:",
          "     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"",
          "Words to be ignored in sorting:",
          "     \"a\",\"the\"",
          "*** USER'S DATA FOLLOWS BELOW ***"};
}

TEST_F(FileHeaderTest, WritesTheTwelveLines) {
  FileHeader h;
  h.LastSubject = "Smith, John";
  h.LastSubheading = "early life";
  h.LastCitations = "12";
  h.FileStatus = 2;
  // The first parameter is written as "Names/Subjects" for 2 and "Merged" for 1. A 2 in the third
  // place is written as "Sink", which does not read back as 2 but as 0.
  h.SortParameters = {2, 0, 2, 0};
  h.IgnoredWords = {"a       ", "and     "};
  EXPECT_EQ(
      Written(h),
      Joined({"*** FILE HEADER [DO NOT MODIFY] ***", "SCRIVO version:", "     \"8.02\"",
              "Last item entered:", "     \"Smith, John\",\"early life\",\"12\"",
              "Date, time, status:", "     \"03-07-2024\",\"09:05:03\",\"Sorted\"",
              "Sort parameters:", "     \"Names/Subjects\",\"Word-by-word\",\"Sink\",\"German\"",
              "Words to be ignored in sorting:", "     \"a\",\"and\"",
              "*** USER'S DATA FOLLOWS BELOW ***"}));
}

TEST_F(FileHeaderTest, WritesStatusWordsAndAnEmptyWordList) {
  FileHeader h;
  h.SortParameters = {1, 1, 1, 1};
  // Statuses 1 and 2 share one word, so the text alone cannot tell them apart. 9 is no status the
  // other cases use and shows that such a number is written like 4.
  const std::pair<int, const char*> statuses[] = {
      {1, "Sorted"}, {2, "Sorted"}, {3, "Unsorted"}, {4, "Empty"}, {9, "Empty"}};
  for (const auto& [status, word] : statuses) {
    h.FileStatus = static_cast<std::int16_t>(status);
    const HeaderLines lines = BuildFileHeader(h);
    EXPECT_EQ(lines[6], std::string("     \"03-07-2024\",\"09:05:03\",\"") + word + "\"");
    EXPECT_EQ(lines[8], "     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"");
    // An empty list still produces one pair of quotes. The reader takes that pair alone as no
    // words, not as one empty word.
    EXPECT_EQ(lines[10], "     \"\"");
    EXPECT_EQ(lines[4], "     \"\",\"\",\"\"");
  }
}

TEST_F(FileHeaderTest, WritesAPreparedLineFive) {
  HeaderLines lines = BuildFileHeader(FileHeader{});
  lines[4] = ValueLine({"N/A [this is a merged file]", "", "N/A"});
  StringSink sink;
  WriteFileHeader(sink, lines);
  EXPECT_NE(sink.text.find("\r\n     \"N/A [this is a merged file]\",\"\",\"N/A\"\r\n"),
            std::string::npos);
}

TEST(ShortenWithEllipsisTest, CutsToExactlyTheLength) {
  EXPECT_EQ(ShortenWithEllipsis("abcdefgh", 8), "abcdefgh");
  // The four characters of " ..." count towards the length: nine characters cut to 8 keep four of
  // their own.
  EXPECT_EQ(ShortenWithEllipsis("abcdefghi", 8), "abcd ...");
  EXPECT_EQ(ShortenWithEllipsis("", 5), "");
}

struct LineFiveCase {
  std::string subject, subheading, citations;
  std::string line;
};

// The limits apply to the text after the five leading blanks. In the case cut to 51, the opening
// quote, 20 of subject, the three characters between items and 30 of subheading make 54. So 23 of
// the subheading stay, and 1 + 20 + 3 + 23 + 4 is 51.
TEST_F(FileHeaderTest, ShortensLineFive) {
  const std::string s30(30, 'S');
  const LineFiveCase cases[] = {
      // No subheading: the subject keeps up to 47 characters.
      {s30, "", "12", "     \"" + s30 + "\",\"\",\"12\""},
      {std::string(47, 'S'), "", "1", "     \"" + std::string(47, 'S') + "\",\"\",\"1\""},
      {std::string(60, 'S'), "", "1", "     \"" + std::string(43, 'S') + " ...\",\"\",\"1\""},
      // A subheading: the subject keeps up to 24.
      {s30, "sub", "12", "     \"" + std::string(20, 'S') + " ...\",\"sub\",\"12\""},
      {std::string(24, 'S'), "sub", "12", "     \"" + std::string(24, 'S') + "\",\"sub\",\"12\""},
      // Quote, subject and subheading longer than 51: cut to 51 inside the subheading.
      {std::string(20, 'S'), std::string(30, 'h'), "1",
       "     \"" + std::string(20, 'S') + "\",\"" + std::string(23, 'h') + " ...\",\"1\""},
      // The whole longer than 73: cut to 73, then the closing quote.
      {std::string(10, 'S'), std::string(10, 'h'), std::string(60, 'c'),
       "     \"" + std::string(10, 'S') + "\",\"" + std::string(10, 'h') + "\",\"" +
           std::string(42, 'c') + " ...\""},
  };
  for (const LineFiveCase& c : cases) {
    FileHeader h;
    h.LastSubject = c.subject;
    h.LastSubheading = c.subheading;
    h.LastCitations = c.citations;
    const std::string line = BuildFileHeader(h)[4];
    EXPECT_EQ(line, c.line) << c.subject.size() << "/" << c.subheading.size();
    // The longest result is five blanks, 73 characters and the closing quote, 79 in all. In the
    // last case the 73 are 27 up to the citations, 42 of their own and the four of the ellipsis.
    EXPECT_LE(line.size(), 79u);
  }
}

// Written and read values are kept apart because several written values share one text and come
// back as a single value.
struct RoundTripCase {
  std::int16_t status;
  SortParameters written;
  std::int16_t status_read;
  SortParameters read;
};

TEST_F(FileHeaderTest, ReadsBackWhatItWrites) {
  // "Sorted" reads as 1 or 2 according to the first sort parameter, so a written 1 with
  // Names/Subjects comes back as 2. Statuses 3 and 4 have words of their own and do not depend on
  // it. A 2 in any of the last three parameters comes back as 0.
  const RoundTripCase cases[] = {
      {1, {1, 1, 1, 1}, 1, {1, 1, 1, 1}},
      {2, {2, 1, 1, 1}, 2, {2, 1, 1, 1}},
      // A written status 2 reads back by its SortKind.
      {2, {1, 0, 0, 0}, 1, {1, 0, 0, 0}},
      {1, {2, 2, 2, 2}, 2, {2, 0, 0, 0}},
      {3, {2, 1, 0, 1}, 3, {2, 1, 0, 1}},
      {4, {1, 0, 1, 0}, 4, {1, 0, 1, 0}},
  };
  for (const RoundTripCase& c : cases) {
    FileHeader h;
    h.LastSubject = "St. Louis";
    h.LastSubheading = "history";
    h.LastCitations = "3, 7";
    h.FileStatus = c.status;
    h.SortParameters = c.written;
    h.IgnoredWords = {"a       ", "of      ", "the     "};
    FileHeader back;
    const HeaderCheckResult r = Read(Written(h), back);
    EXPECT_EQ(r.HeaderCheck, 0);
    EXPECT_EQ(HeaderErrorNumber(r), 0);
    EXPECT_EQ(back.FileStatus, c.status_read) << "status " << c.status;
    EXPECT_EQ(back.SortParameters, c.read) << "status " << c.status;
    EXPECT_EQ(back.IgnoredWords, h.IgnoredWords);
    EXPECT_EQ(back.LastSubject, "St. Louis");
    EXPECT_EQ(back.LastSubheading, "history");
    EXPECT_EQ(back.LastCitations, "3, 7");
    EXPECT_EQ(back.HeaderDate, "03-07-2024");
    EXPECT_EQ(back.HeaderTime, "09:05:03");
  }
}

TEST_F(FileHeaderTest, LeavesTheReaderAtTheFirstRecord) {
  const std::string records = "\"a\",\"\",\"1\"\r\n";
  for (const char* end : {"\r\n", "\n", "\r"}) {
    ByteReader in = ByteReader::FromString(Joined(ValidLines(), end) + records);
    FileHeader h;
    EXPECT_EQ(ReadFileHeader(in, h).HeaderCheck, 0);
    EXPECT_EQ(h.IgnoredWords, (IgnoredWords{"a       ", "the     "}));
    IndexRecord rec;
    ReadIndexRecord(in, rec);
    EXPECT_EQ(rec.Subject, "a");
    EXPECT_TRUE(AtEndOfRecords(in));
  }
}

TEST_F(FileHeaderTest, AcceptsAHeaderWithoutRecords) {
  ByteReader in = ByteReader::FromString(Joined(ValidLines()));
  FileHeader h;
  EXPECT_EQ(ReadFileHeader(in, h).HeaderCheck, 0);
  EXPECT_TRUE(AtEndOfRecords(in));
}

TEST_F(FileHeaderTest, CtrlZAfterTheHeaderEndsTheFile) {
  // The mark counts as the end both as the very last byte and with a line end after it.
  for (const std::string& tail : {std::string(1, kCtrlZ), std::string(1, kCtrlZ) + "\r\n"}) {
    ByteReader in = ByteReader::FromString(Joined(ValidLines()) + tail);
    FileHeader h;
    EXPECT_EQ(ReadFileHeader(in, h).HeaderCheck, 0);
    EXPECT_TRUE(AtEndOfRecords(in));
  }
}

TEST_F(FileHeaderTest, ALineLongerThanAnyHeaderLineIsCorruptedAtOnce) {
  // Read no further than the limit: a line that never ends (a device that sends bytes forever)
  // is not read to its end.
  for (const int number : {1, 3, 7, 12}) {
    std::vector<std::string> lines = ValidLines();
    lines[number - 1] = std::string(10 * kMaxHeaderLine, number == 3 ? '\0' : 'x');
    ByteReader in = ByteReader::FromString(Joined(lines));
    FileHeader h;
    const HeaderCheckResult r = ReadFileHeader(in, h);
    EXPECT_EQ(r.HeaderCheck, 2) << number;
    EXPECT_EQ(r.BadHeaderLine, number);
    EXPECT_EQ(HeaderErrorNumber(r), 210) << number;
    // Each valid line with its end is shorter than 80 bytes, so this allows for all the ordinary
    // lines before the bad one plus one line read up to the limit.
    EXPECT_LE(in.Offset(), 12 * 80 + kMaxHeaderLine) << number;
  }
  // A line of exactly the limit is read whole.
  std::vector<std::string> lines = ValidLines();
  lines[2] = std::string(kMaxHeaderLine, 'x');
  FileHeader h;
  EXPECT_EQ(Read(Joined(lines), h).HeaderCheck, 0);
}

struct CheckCase {
  const char* what;
  std::vector<std::pair<int, std::string>> changes;  // line number, new text
  int check;
  int bad_line;
  int error;
};

TEST_F(FileHeaderTest, ChecksTheLinesInOrder) {
  const CheckCase cases[] = {
      {"valid", {}, 0, 0, 0},
      {"line 1 in small letters", {{1, "*** file header [do not modify] ***"}}, 2, 1, 210},
      {"line 1 with a trailing blank", {{1, "*** FILE HEADER [DO NOT MODIFY] *** "}}, 2, 1, 210},
      {"line 2 without the name", {{2, "Version:"}}, 3, 0, 210},
      {"line 2 in small letters", {{2, "scrivo version:"}}, 3, 0, 210},
      {"line 2 with the name inside other text", {{2, "xSCRIVOx 7"}}, 0, 0, 0},
      {"line 3 is not looked at", {{3, "anything"}}, 0, 0, 0},
      {"line 4", {{4, "Last item entered"}}, 2, 4, 210},
      {"line 6", {{6, "Date, time, status: "}}, 2, 6, 210},
      {"line 8", {{8, ""}}, 2, 8, 210},
      {"line 10", {{10, "Words to be ignored"}}, 2, 10, 210},
      {"line 12", {{12, "*** USER'S DATA FOLLOWS ***"}}, 2, 12, 210},
      {"first of two wrong lines", {{10, "x"}, {4, "x"}}, 2, 4, 210},
      {"line 1 before line 2", {{1, "x"}, {2, "x"}}, 2, 1, 210},
      {"line 2 before line 4", {{2, "x"}, {4, "x"}}, 3, 0, 210},
      {"a byte 0 in a value line",
       {{7, std::string("     \"03-07-2024\",\"\0\",\"Sorted\"", 30)}},
       2,
       7,
       210},
      {"an overlong value line", {{9, "     \"" + std::string(40000, 'x') + "\""}}, 2, 9, 210},
      // The old six-line layout: its sixth line decides, whatever the others hold.
      {"old layout", {{6, "*** USER'S DATA FOLLOWS BELOW ***"}}, 2, 6, 211},
      {"old layout, line 1 wrong", {{1, "x"}, {6, "*** USER'S DATA FOLLOWS BELOW ***"}}, 2, 1, 211},
      {"old layout, old line 2",
       {{2, "INDEX version:"}, {6, "*** USER'S DATA FOLLOWS BELOW ***"}},
       3,
       0,
       211},
  };
  for (const CheckCase& c : cases) {
    std::vector<std::string> lines = ValidLines();
    for (const auto& [number, text] : c.changes) lines[number - 1] = text;
    FileHeader h;
    // A marker value: a refused header must leave it in place, so the caller's data is not half
    // replaced.
    h.LastSubject = "unchanged";
    const HeaderCheckResult r = Read(Joined(lines), h);
    EXPECT_EQ(r.HeaderCheck, c.check) << c.what;
    if (c.check == 2) {
      EXPECT_EQ(r.BadHeaderLine, c.bad_line) << c.what;
    }
    EXPECT_EQ(HeaderErrorNumber(r), c.error) << c.what;
    if (c.check != 0) {
      EXPECT_EQ(h.LastSubject, "unchanged") << c.what;
      try {
        RaiseHeaderError(r, "C:\\BOOK.IND");
        // Reached only if nothing was thrown. ADD_FAILURE records this and lets the remaining
        // cases run.
        ADD_FAILURE() << c.what << ": no failure raised";
      } catch (const Failure& f) {
        EXPECT_EQ(f.code, c.error) << c.what;
        EXPECT_EQ(f.path, "C:\\BOOK.IND");
      }
    }
  }
}

TEST_F(FileHeaderTest, ShortFilesReadTheirMissingLinesAsEmpty) {
  std::vector<std::string> lines = ValidLines();
  const std::pair<std::size_t, int> cases[] = {{11, 12}, {5, 6}, {0, 1}};
  for (const auto& [count, bad] : cases) {
    FileHeader h;
    const HeaderCheckResult r =
        Read(Joined(std::vector<std::string>(lines.begin(), lines.begin() + count)), h);
    EXPECT_EQ(r.HeaderCheck, 2) << count << " lines";
    EXPECT_EQ(r.BadHeaderLine, bad) << count << " lines";
    EXPECT_EQ(HeaderErrorNumber(r), 210);
  }
}

struct DecodeCase {
  int line;
  std::string text;
  std::int16_t status;
  SortParameters parameters;
};

TEST_F(FileHeaderTest, DecodesStatusAndSortParameters) {
  const DecodeCase cases[] = {
      {7, "     \"03-07-2024\",\"09:05:03\",\"SORTED\"", 1, {1, 1, 1, 1}},
      {7, "     \"03-07-2024\",\"09:05:03\",\"UnSorted\"", 3, {1, 1, 1, 1}},
      {7, "     \"03-07-2024\",\"09:05:03\",\"Empty\"", 4, {1, 1, 1, 1}},
      {7, "     \"03-07-2024\",\"09:05:03\",\"done\"", 4, {1, 1, 1, 1}},
      {7, "     \"03-07-2024\",\"09:05:03\"", 4, {1, 1, 1, 1}},
      {9, "     \"Names/Subjects\",\"Word-by-word\",\"Sink\",\"German\"", 2, {2, 0, 0, 0}},
      {9, "     \"merged\",\"LETTER\",\"x\",\"GREEK\"", 1, {1, 1, 0, 1}},
      {9, "     \"float\"", 2, {2, 0, 1, 0}},
  };
  for (const DecodeCase& c : cases) {
    std::vector<std::string> lines = ValidLines();
    lines[c.line - 1] = c.text;
    FileHeader h;
    ASSERT_EQ(Read(Joined(lines), h).HeaderCheck, 0) << c.text;
    EXPECT_EQ(h.FileStatus, c.status) << c.text;
    EXPECT_EQ(h.SortParameters, c.parameters) << c.text;
  }
}

TEST_F(FileHeaderTest, DecodesLastItemCutToItsLengths) {
  std::vector<std::string> lines = ValidLines();
  // Each item is longer than its field, so the reader cuts them to 55, 30 and 25 characters.
  lines[4] = "     \"" + std::string(60, 'S') + "\",\"" + std::string(35, 'h') + "\",\"" +
             std::string(30, 'c') + "\"";
  FileHeader h;
  ASSERT_EQ(Read(Joined(lines), h).HeaderCheck, 0);
  EXPECT_EQ(h.LastSubject, std::string(55, 'S'));
  EXPECT_EQ(h.LastSubheading, std::string(30, 'h'));
  EXPECT_EQ(h.LastCitations, std::string(25, 'c'));
  // Read into the same h, so the items missing from the line must empty the subheading and
  // citations left by the first read.
  lines[4] = "     \"only\"";
  ASSERT_EQ(Read(Joined(lines), h).HeaderCheck, 0);
  EXPECT_EQ(h.LastSubject, "only");
  EXPECT_EQ(h.LastSubheading, "");
  EXPECT_EQ(h.LastCitations, "");
}

TEST_F(FileHeaderTest, ReadsIgnoredWordsCutAndSorted) {
  struct {
    std::string line;
    IgnoredWords words;
  } cases[] = {
      {"     \"the\",\"a\",\"and\"", {"a       ", "and     ", "the     "}},
      {"     \"encyclopedia\"", {"encyclop"}},
      {"     \"\"", {}},
      {"     \"b\",\"\",\"a\"", {"        ", "a       ", "b       "}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = ValidLines();
    lines[10] = c.line;
    FileHeader h;
    // Present before the read to show that the list is replaced, not added to, even when the line
    // holds no words.
    h.IgnoredWords = {"old     "};
    ASSERT_EQ(Read(Joined(lines), h).HeaderCheck, 0) << c.line;
    EXPECT_EQ(h.IgnoredWords, c.words) << c.line;
  }
}

TEST_F(FileHeaderTest, RejectsMoreThanFiftyWords) {
  auto line_of = [](int n) {
    std::string line = "     \"w0";
    // Each step closes the previous item and opens the next, and the last quote is added on
    // return. For n = 3 the items are w0, w1 and w2.
    for (int i = 1; i < n; ++i) line += "\",\"w" + std::to_string(i);
    return line + "\"";
  };
  std::vector<std::string> lines = ValidLines();
  lines[10] = line_of(50);
  FileHeader h;
  ASSERT_EQ(Read(Joined(lines), h).HeaderCheck, 0);
  EXPECT_EQ(h.IgnoredWords.size(), 50u);
  lines[10] = line_of(51);
  const HeaderCheckResult r = Read(Joined(lines), h);
  EXPECT_EQ(r.HeaderCheck, 2);
  EXPECT_EQ(r.BadHeaderLine, 11);
  EXPECT_EQ(HeaderErrorNumber(r), 210);
  // The refused line leaves the 50 words of the earlier successful read in place.
  EXPECT_EQ(h.IgnoredWords.size(), 50u);
}

TEST_F(FileHeaderTest, WritesWordsWithoutTrailingBlanksAndReadsThemBack) {
  FileHeader h;
  h.IgnoredWords = {"a       ", "encyclop"};
  // The padding is dropped in the file, and a word that fills all eight characters is written
  // whole. Reading pads again, which is why the two lists compare equal.
  EXPECT_EQ(BuildFileHeader(h)[10], "     \"a\",\"encyclop\"");
  FileHeader back;
  ASSERT_EQ(Read(Written(h), back).HeaderCheck, 0);
  EXPECT_EQ(back.IgnoredWords, h.IgnoredWords);
}

}  // namespace
}  // namespace vx
