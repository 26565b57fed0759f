// The conversion of old index files: old fixture in, expected new file out, byte for byte.
#include "convert/convert_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "convert/ignore_words.h"
#include "files/clock.h"
#include "files/failure.h"
#include "files/host_io.h"
#include "indexfile/index_record.h"
#include "indexfile/sort_key.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Remembers the counts in the order they changed.
struct RecordedProgress : RunProgress {
  void Counted(const RunCounts& counts) override {
    if (counts.Read1 != last.Read1) events.push_back("r" + std::to_string(counts.Read1));
    if (counts.Written != last.Written) events.push_back("w" + std::to_string(counts.Written));
    last = counts;
  }
  RunCounts last;
  std::vector<std::string> events;
};

// Remembers the polls as well.
struct RecordedPolls : RecordedProgress {
  void Poll() override { events.push_back("p"); }
};

class ConvertFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const DateTime fixed{1994, 3, 7, 14, 5, 9};
    SetClockForTests(&fixed);
    LoadDefaultIgnoredWords(defaults);
  }
  void TearDown() override {
    SetClockForTests(nullptr);
    ResetHost();
  }

  // Converts `old_bytes` with `words`; the bytes written, or "error N".
  std::string Convert(const std::string& old_bytes, const IgnoredWords& words,
                      RecordedProgress* progress = nullptr) {
    RecordedProgress ignored;
    ByteReader in = ByteReader::FromString(old_bytes);
    StringSink out;
    try {
      ConvertOldIndexFile(in, words, out, progress != nullptr ? *progress : ignored);
    } catch (const Failure& f) {
      return "error " + std::to_string(f.code);
    }
    return out.text;
  }

  IgnoredWords defaults;
};

TEST_F(ConvertFileTest, RecordsAndSortCodes) {
  // records: backslash subheadings, joined subjects, markup characters, flags, blank lines.
  // sort2w: " sort 2 w " (small letters, blanks inside); sort2: SORT2 ending in another letter;
  // sortw: W without SORT2; nocode: line 5 with one value only; mixed: records of every shape
  // and mark, lines of other shapes and lone LFs among them.
  for (const char* name : {"records", "sort2w", "sort2", "sortw", "nocode", "mixed"}) {
    const std::string base(name);
    EXPECT_EQ(Convert(Fixture(base + ".old"), defaults), Fixture(base + ".ind")) << name;
  }
}

TEST_F(ConvertFileTest, CtrlZThatEndsTheFileIsNoRecord) {
  const std::string z(1, kCtrlZ);
  for (const char* name : {"records", "nocode"}) {
    const std::string old_file = Fixture(std::string(name) + ".old");
    const std::string expected = Fixture(std::string(name) + ".ind");
    EXPECT_EQ(Convert(old_file + z, defaults), expected) << name;
    EXPECT_EQ(Convert(old_file + z + "\r\n", defaults), expected) << name;
  }
  // In the word list too.
  ByteReader list = ByteReader::FromString("the\r\nof\r\n" + z + "\r\n");
  EXPECT_EQ(ReadIgnoreWordList(list), (IgnoredWords{"of      ", "the     "}));
}

TEST_F(ConvertFileTest, CountsEachRecordReadThenWritten) {
  RecordedProgress progress;
  Convert(Fixture("records.old"), defaults, &progress);
  std::vector<std::string> expected;
  for (int i = 1; i <= 12; ++i) {
    expected.push_back("r" + std::to_string(i));
    expected.push_back("w" + std::to_string(i));
  }
  EXPECT_EQ(progress.events, expected);
}

// The option's screen looks for F10 at each poll: before every read and before every write. The
// bytes read reach the end of the file with the last record.
TEST_F(ConvertFileTest, PollsBeforeEachReadAndEachWrite) {
  RecordedPolls progress;
  const std::string old = Fixture("records.old");
  Convert(old, defaults, &progress);
  std::vector<std::string> expected;
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    expected.insert(expected.end(), {"p", "r" + n, "p", "w" + n});
  }
  EXPECT_EQ(progress.events, expected);
  EXPECT_EQ(progress.last.BytesRead, old.size());
}

TEST_F(ConvertFileTest, RefusesWhatIsNotAnOldFile) {
  const std::pair<std::string, std::string> cases[] = {
      {"a current file (line 6 is the date line)", Fixture("records.ind")},
      {"the current version label on line 2",
       "1\r\n  scrivo VERSION:  \r\n3\r\n4\r\n5\r\n*** USER'S DATA FOLLOWS BELOW ***\r\n"},
      {"line 6 not the data line",
       "1\r\n2\r\n3\r\n4\r\n5\r\n*** USER DATA ***\r\n\"a\",\"\",\"1\"\r\n"},
  };
  for (const auto& [what, bytes] : cases) EXPECT_EQ(Convert(bytes, defaults), "error 200") << what;

  EXPECT_EQ(Convert("1\r\n2\r\n3\r\n4\r\n", defaults), "error 62") << "fewer than six lines";
  EXPECT_EQ(Convert("", defaults), "error 62") << "empty file";
  // Line 6 in small letters with blanks around still marks an old file; line 2 is free text.
  const std::string lax = "1\r\n2\r\n3\r\n4\r\n5\r\n  *** user's data follows below ***  \r\n";
  EXPECT_NE(Convert(lax, defaults).find("\"Unsorted\""), std::string::npos);
}

TEST_F(ConvertFileTest, BrokenRecordIsAnErrorOfItsOwn) {
  const std::string header = "1\r\n2\r\n3\r\n4\r\n5\r\n*** USER'S DATA FOLLOWS BELOW ***\r\n";
  EXPECT_EQ(Convert(header + "\"a\",\"\",\"1\"\r\n\"unclosed,2\r\n", defaults),
            "error " + std::to_string(kErrorOpenQuote));
}

// The format run refuses a file whose header is valid but unsorted (status above 2) with 212.
TEST_F(ConvertFileTest, ConvertedFileReadsBackAsValidAndUnsorted) {
  const IgnoredWords words{"alpha   ", "zeta    "};
  ByteReader in = ByteReader::FromString(Convert(Fixture("sort2w.old"), words));
  FileHeader header;
  EXPECT_EQ(HeaderErrorNumber(ReadFileHeader(in, header)), 0);
  EXPECT_EQ(header.FileStatus, kStatusUnsorted);
  EXPECT_GT(header.FileStatus, kStatusSortedNamesSubjects);
  EXPECT_EQ(header.SortParameters.SortKind, 2);
  EXPECT_EQ(header.SortParameters.LetterByLetter, 0);
  EXPECT_EQ(header.IgnoredWords, words);
}

int g_errno = 0;

TEST_F(ConvertFileTest, WordListFromOutputDirectoryThenInputDirectory) {
  struct Case {
    const char* what;
    std::optional<std::string> in_output_dir;  // IGNORE.DEF beside the output
    std::optional<std::string> in_input_dir;   // IGNORE.DEF beside the input
    bool unreadable;                           // opening any file fails (EACCES)
    const char* expected;                      // fixture of the converted nocode.old
    bool used;
  };
  const Case cases[] = {
      {"60 words with blank lines", Fixture("words60/IGNORE.DEF"), std::nullopt, false,
       "words60.ind", true},
      {"both directories", "Zeta\r\n\r\n  ALPHA \r\n", "beta\r\n", false, "bothdirs.ind", true},
      {"input directory only", std::nullopt, "  Beta\r\n", false, "inputdir.ind", true},
      {"none", std::nullopt, std::nullopt, false, "nocode.ind", false},
      {"empty word list", "\r\n   \r\n", std::nullopt, false, "nocode-nowords.ind", true},
      {"found but unreadable", "zeta\r\n", "beta\r\n", true, "nocode.ind", false},
  };
  for (const Case& c : cases) {
    test::TempDir tmp;
    if (c.in_output_dir) tmp.Write("OUT/IGNORE.DEF", *c.in_output_dir);
    if (c.in_input_dir) tmp.Write("in/ignore.def", *c.in_input_dir);
    tmp.MakeDir("OUT");
    tmp.MakeDir("in");
    Drives drives;
    drives.Map('C', tmp.path());
    if (c.unreadable) {
      g_errno = EACCES;
      Host().open = [](const char*, int, mode_t) -> int {
        errno = g_errno;
        return -1;
      };
    }
    IgnoredWords words{"stale   "};
    const bool used = LoadIgnoreWordList(drives, {"C:\\OUT\\", "C:\\IN\\"}, words);
    ResetHost();
    EXPECT_EQ(used, c.used) << c.what;
    std::string expected = Fixture(c.expected);
    EXPECT_EQ(Convert(Fixture("nocode.old"), words), expected) << c.what;
  }
}

}  // namespace
}  // namespace vx
