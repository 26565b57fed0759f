// What the commands say on stderr: names shown with their control bytes escaped, the citations
// error saying what became of the output, an overlong print line called so, the mismatch table
// marked as the screen marks it; and a word list that is no regular file skipped as the screen
// skips it, an unknown option of the screen program refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

// Whether stderr holds a byte that a terminal takes as a command (anything below a blank but the
// line end).
bool HasRawControl(const std::string& err) {
  for (char c : err)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) return true;
  return false;
}

// The citations 1..n after `from`, as one list.
std::string Citations(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += (i > from ? ", " : "") + std::to_string(i);
  return s;
}

std::string Fixture(const std::string& folder, const std::string& name) {
  std::ifstream in(std::string(VX_TESTS) + "/" + folder + "/fixtures/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << folder << "/" << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BatchMessagesTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(BatchMessagesTest, ControlBytesInNamesAreShownEscaped) {
  dir.Write("GOOD.IND", Header() + kRecords);
  dir.Write("TWO.IND", Header() + "\"banana\",\"\",\"3\"\r\n");
  dir.Write("UNSORTED.IND", Header("Unsorted") + kRecords);
  const std::string esc = "\x1b]0;owned\x07";  // would set a terminal's title
  dir.Write("E" + esc + ".IND", Header("Unsorted") + kRecords);
  const std::string good = dir.At("GOOD.IND");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string shown;
  } cases[] = {
      {{"format", dir.At("MISS" + esc + ".IND"), dir.At("O.PRT")},
       1,
       "MISS\\x1b]0;owned\\x07.IND not found"},
      {{"format", good, dir.At("no\x1b[2Jdir/O.PRT")},
       1,
       "(" + dir.At("no\\x1b[2Jdir/O.PRT") + ")"},
      {{"format", good, dir.At("ok\r.PRT")}, 0, "ok\\x0d.PRT has been written"},
      {{"merge", good, dir.At("TWO.IND"),
        dir.At("m\x9b"
               "2J.IND")},
       0,
       "Records written to " + dir.At("m\\x9b2J.IND")},
      {{"merge", good, dir.At("E" + esc + ".IND"), dir.At("M.IND")}, 1, "E\\x1b]0;owned\\x07.IND"},
      {{"convert", good, dir.At("C.IND"), "--ignore", dir.At("w\x1b.DEF")}, 1, "w\\x1b.DEF"},
      {{"format", good, dir.At("O.PRT"), "--chars", "\x1b[2J"}, 2, "not '\\x1b[2J'"},
      {{"format", good, dir.At("O.PRT"), "--b\x1bgus=1"}, 2, "unknown option --b\\x1bgus"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCommand(c.args);
    EXPECT_EQ(o.status, c.status) << c.shown << "\n" << o.err;
    EXPECT_NE(o.err.find(c.shown), std::string::npos) << o.err;
    EXPECT_FALSE(HasRawControl(o.err)) << o.err;
  }
}

// The command's output is written only when complete, so the citations error, which says on the
// screen that the output is incomplete, says here that none was written; only an output that goes
// straight to a pipe and has received part of the merge is incomplete.
TEST_F(BatchMessagesTest, TooManyCitationsSaysWhatBecameOfTheOutput) {
  dir.Write("MANY1.IND", Header() + "\"apple\",\"\",\"" + Citations(1, 600) + "\"\r\n");
  dir.Write("MANY2.IND", Header() + "\"apple\",\"\",\"" + Citations(601, 1201) + "\"\r\n");
  dir.Write("OUT.IND", "the old merge\r\n");
  Outcome o = RunCommand({"merge", dir.At("MANY1.IND"), dir.At("MANY2.IND"), dir.At("OUT.IND")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Excess number of page citations on input record."), std::string::npos);
  EXPECT_NE(o.err.find("No output was written."), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("incomplete"), std::string::npos) << o.err;
  EXPECT_EQ(dir.Read("OUT.IND"), "the old merge\r\n");

  // Well over 64 KB of records go out before the combined record overflows.
  std::string before;
  for (int i = 1; i <= 10000; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "aa%05d", i);
    before += "\"" + std::string(key) + "\",\"\",\"1\"\r\n";
  }
  dir.Write("BIG1.IND", Header() + before + "\"apple\",\"\",\"" + Citations(1, 600) + "\"\r\n");
  ProcessOutcome p = RunProgram({"merge", dir.At("BIG1.IND"), dir.At("MANY2.IND"), "-"});
  EXPECT_EQ(p.ExitCode(), 1) << p.err;
  EXPECT_GE(p.out.size(), 65536u);
  EXPECT_NE(p.err.find("The output written so far is incomplete."), std::string::npos) << p.err;

  p = RunProgram({"merge", dir.At("MANY1.IND"), dir.At("MANY2.IND"), "-"});
  EXPECT_EQ(p.ExitCode(), 1) << p.err;
  EXPECT_EQ(p.out, "");
  EXPECT_NE(p.err.find("No output was written."), std::string::npos) << p.err;
}

TEST_F(BatchMessagesTest, AnOverlongPrintLineIsCalledSo) {
  dir.Write("LONG.PRT", "a short line\r\n" + std::string((1 << 20) + 1, 'x') + "\r\n");
  const Outcome o =
      RunCommand({"print", dir.At("LONG.PRT"), "--printer", "file:" + dir.At("LPT1"), "--quiet"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("line 2 of " + dir.At("LONG.PRT") + " is longer than 1 MB"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(o.err.find("path is invalid"), std::string::npos) << o.err;
}

TEST_F(BatchMessagesTest, TheMismatchTableMarksTheRowsTheScreenMarks) {
  const struct {
    std::string header1, header2;
    bool status_marked, sort_marked;
  } cases[] = {
      // Both "Sorted", of two kinds: the Sort row tells them apart.
      {Header("Sorted", "Merged"), Header("Sorted", "Names/Subjects"), false, true},
      {Header("Sorted"), Header("Unsorted"), true, false},
      {Header("Unsorted"), Header("Unsorted"), true, false},
      {Header("Empty"), Header("Empty"), true, false},
  };
  for (const auto& c : cases) {
    dir.Write("ONE.IND", c.header1 + kRecords);
    dir.Write("TWO.IND", c.header2 + kRecords);
    const Outcome o =
        RunCommand({"merge", dir.At("ONE.IND"), dir.At("TWO.IND"), dir.At("OUT.IND")});
    EXPECT_EQ(o.status, 1);
    auto marked = [&](const std::string& label) {
      const std::size_t at = o.err.find("\n  " + label + " ");
      EXPECT_NE(at, std::string::npos) << o.err;
      const std::size_t end = o.err.find('\n', at + 1);
      return o.err[end - 1] == '*';
    };
    EXPECT_EQ(marked("Status"), c.status_marked) << o.err;
    EXPECT_EQ(marked("Sort"), c.sort_marked) << o.err;
  }
}

// On the screen a word list of the name that cannot be read as a file counts as none: the built-in
// list is used, and a directory of that name is passed over.
TEST_F(BatchMessagesTest, AWordListThatIsNoRegularFileIsSkipped) {
  dir.Write("IN/OLD.IND", Fixture("convert", "records.old"));
  dir.MakeDir("OUT");
  dir.Write("IN/IGNORE.DEF", "zeta\r\n");
  ASSERT_EQ(mkfifo(dir.At("OUT/IGNORE.DEF").c_str(), 0644), 0);
  ProcessOutcome p = RunProgram({"convert", dir.At("IN/OLD.IND"), dir.At("OUT/NEW.IND")});
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  EXPECT_NE(p.err.find("Ignored words from the built-in list."), std::string::npos) << p.err;

  if (mknod(dir.At("OUT/ignore.def").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    ASSERT_EQ(unlink(dir.At("OUT/IGNORE.DEF").c_str()), 0);  // a sink, read as an empty list
    p = RunProgram({"convert", dir.At("IN/OLD.IND"), dir.At("OUT/NEW.IND")});
    EXPECT_EQ(p.ExitCode(), 0) << p.err;
    EXPECT_NE(p.err.find("Ignored words from the built-in list."), std::string::npos) << p.err;
    ASSERT_EQ(unlink(dir.At("OUT/ignore.def").c_str()), 0);
  } else {
    ASSERT_EQ(unlink(dir.At("OUT/IGNORE.DEF").c_str()), 0);
  }

  dir.MakeDir("OUT/IGNORE.DEF");
  p = RunProgram({"convert", dir.At("IN/OLD.IND"), dir.At("OUT/NEW.IND")});
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  EXPECT_NE(p.err.find("Ignored words from " + dir.At("IN/IGNORE.DEF")), std::string::npos)
      << p.err;
}

TEST_F(BatchMessagesTest, AnUnknownOptionOfTheScreenProgramIsAUsageError) {
  for (const char* option : {"--bogus", "-x", "--white"}) {
    const ProcessOutcome p = RunProgram({option});
    EXPECT_EQ(p.ExitCode(), 2) << option;
    EXPECT_NE(p.err.find(std::string("unknown option ") + option), std::string::npos) << p.err;
  }
}

}  // namespace
}  // namespace vx::test
