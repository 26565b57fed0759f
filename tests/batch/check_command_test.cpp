// vellumax check on the command line: the report on standard output, its exit status (0 nothing
// found, 1 something found, 2 a usage error or an unreadable file), --quiet, --json, standard
// input, file names that would steer the terminal, the repaired copy of --fix and the figures of
// --stats.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "batch/shown_path.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

std::string Header(const std::string& status = "Sorted") {
  return "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
         "Last item entered:\r\n     \"x\",\"\",\"1\"\r\nDate, time, status:\r\n"
         "     \"01-02-2026\",\"10:00:00\",\"" +
         status +
         "\"\r\nSort parameters:\r\n     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"\r\n"
         "Words to be ignored in sorting:\r\n     \"a\",\"the\"\r\n"
         "*** USER'S DATA FOLLOWS BELOW ***\r\n";
}

// Two records with nothing to report: the See also of the second names the subject of the first,
// so the target is found.
const std::string kClean = "\"apples\",\"\",\"12\"\r\n\"pears\",\"\",\"7, See also apples\"\r\n";
const std::string kTwoFindings =
    "\"apples\",\"\",\"### 12, 12\"\r\n\"pears\",\"\",\"7, 412, See also plums\"\r\n";

// What one run gave: the exit status and the whole text of each stream, kept apart so that a test
// can demand that one of them stays empty.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs the command inside the test process, with "check" put before the given words as the command
// line would have it. Both captures must start before the run and end after it, since Google Test
// allows one capture of a stream at a time and the next call starts new ones.
Outcome RunCheck(const std::vector<std::string>& args) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::vector<std::string> words = {"check"};
  words.insert(words.end(), args.begin(), args.end());
  const int status = RunBatchCommand(words);
  std::string out = testing::internal::GetCapturedStdout();
  return {status, out, testing::internal::GetCapturedStderr()};
}

// Google Test builds a new fixture for each test, so each has its own directory with fresh copies
// of both index files and may add or overwrite files without touching another test.
class CheckCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("CLEAN.IND", Header() + kClean);
    dir.Write("TWO.IND", Header() + kTwoFindings);
  }
  test::TempDir dir;
};

TEST_F(CheckCommandTest, ReportsFindingsThenCountsAndTellsByItsStatus) {
  const std::string clean = dir.At("CLEAN.IND");
  const std::string two = dir.At("TWO.IND");
  Outcome o = RunCheck({clean});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, clean + ": 2 record(s), 0 finding(s)\n");
  EXPECT_EQ(o.err, "");

  o = RunCheck({two, "--last-page", "400"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "13: problem-case: Problem case left to settle: \"### 12, 12\"\n"
            "14: past-last-page: Past the last page, 400: \"412\"\n"
            "14: see-also-target: See also \"plums\" names no subject of the index\n" +
                two +
                ": 2 record(s), 3 finding(s)\n"
                "  see-also-target      1\n"
                "  problem-case         1\n"
                "  past-last-page       1\n");
  EXPECT_EQ(o.err, "");
  // A check without --fix must leave its input byte for byte as it was, even when it has findings.
  EXPECT_EQ(dir.Read("TWO.IND"), Header() + kTwoFindings);

  // --quiet drops the line for each finding but keeps the totals and the status of 1. Without
  // --last-page there is no limit to hold 412 against, so two findings remain.
  o = RunCheck({two, "--quiet"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, two +
                       ": 2 record(s), 2 finding(s)\n  see-also-target      1\n"
                       "  problem-case         1\n");

  // Also covers an option placed before the file name and a value joined to its option by an
  // equals sign.
  o = RunCheck({"--json", two, "--max-locators=1"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "{\"line\":13,\"kind\":\"problem-case\",\"text\":\"Problem case left to settle: "
            "\\\"### 12, 12\\\"\",\"subject\":\"apples\",\"subheading\":\"\"}\n"
            "{\"line\":13,\"kind\":\"long-locators\",\"text\":\"2 page citations and no "
            "subheadings to break them up (more than 1)\",\"subject\":\"apples\",\"subheading\":"
            "\"\"}\n"
            "{\"line\":14,\"kind\":\"long-locators\",\"text\":\"2 page citations and no "
            "subheadings to break them up (more than 1)\",\"subject\":\"pears\",\"subheading\":"
            "\"\"}\n"
            "{\"line\":14,\"kind\":\"see-also-target\",\"text\":\"See also \\\"plums\\\" names no "
            "subject of the index\",\"subject\":\"pears\",\"subheading\":\"\"}\n"
            "{\"records\":2,\"findings\":4,\"counts\":{\"see-also-target\":1,\"see-target\":0,"
            "\"see-with-pages\":0,\"see-circle\":0,\"see-self\":0,\"see-to-see\":0,"
            "\"see-also-order\":0,\"problem-case\":1,\"long-locators\":2,\"past-last-page\":0,"
            "\"odd-citation\":0,\"empty-citation\":0,\"consecutive-pages\":0,\"page-twice\":0,"
            "\"inside-range\":0,\"falling-range\":0,\"mixed-ranges\":0,\"empty-subject\":0,"
            "\"similar-subjects\":0,\"similar-subheadings\":0,\"out-of-order\":0,"
            "\"file-status\":0}}\n");

  o = RunCheck({two, "--json", "--quiet"});
  // The 26 characters are the length of the expected opening. The totals object has to come first,
  // because --quiet leaves out the objects of the findings.
  EXPECT_EQ(o.out.substr(0, 26), "{\"records\":2,\"findings\":2,");
  // The first line break is also the last character, so the output is a single line.
  EXPECT_EQ(o.out.find('\n'), o.out.size() - 1);
}

TEST_F(CheckCommandTest, UsageErrorsAndUnreadableFilesExitWithTwo) {
  dir.Write("BAD.IND", "not an index file\r\n");
  dir.Write("OPEN.IND", Header() + "\"apples\",\"\",\"12\"\r\n\r\n\"pears\",\"\",\"7\r\n");
  dir.MakeDir("DIR.IND");
  const std::string clean = dir.At("CLEAN.IND");
  // Each case pairs the words after "check" with a piece of the message expected, not the whole of
  // it, since some messages go on to name a file in the temporary directory.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "check wants IN.IND (or - for standard input)"},
      {{clean, clean}, "check wants IN.IND"},
      {{clean, "--last-page", "four"}, "--last-page wants a number, not 'four'"},
      {{clean, "--last-page", "0"}, "--last-page must lie in 1-999999999"},
      {{clean, "--max-locators", "0"}, "--max-locators must lie in 1-32767"},
      {{clean, "--max-locators"}, "--max-locators needs a value"},
      {{clean, "--colour"}, "unknown option --colour"},
      {{dir.At("MISSING.IND")}, "not found"},
      {{dir.At("DIR.IND")}, "is invalid"},
      {{dir.At("BAD.IND")}, "File header (TOC) has been corrupted."},
      {{dir.At("OPEN.IND")}, "a line ends inside a quoted item\n  ("},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCheck(c.args);
    EXPECT_EQ(o.status, 2) << c.message << "\n" << o.err;
    // A search from the end limited to position 0 matches only at the start, so the message has to
    // open with the program's name.
    EXPECT_EQ(o.err.rfind("vellumax: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    // Standard output stays empty on failure, so a script that reads the report does not get an
    // error message in its place.
    EXPECT_EQ(o.out, "") << c.message;
  }
  EXPECT_NE(RunCheck({dir.At("OPEN.IND")}).err.find("OPEN.IND)\n  at line 15\n"),
            std::string::npos);
}

TEST_F(CheckCommandTest, FileNamesThatWouldSteerTheTerminalAreShownEscaped) {
  // The literal is split because a hex escape takes every hex digit after it: unsplit, \x9b would
  // swallow the 2 of "2J". The byte 0x9B alone is not valid UTF-8, and to some terminals it starts
  // a control sequence just as ESC [ does.
  const std::string name =
      "RED\x1b[31m\x9b"
      "2J.IND";
  dir.Write(name, Header() + kClean);
  const std::string shown = dir.At("RED\\x1B[31m\\x9B2J.IND");
  EXPECT_EQ(RunCheck({dir.At(name)}).out, shown + ": 2 record(s), 0 finding(s)\n");
  // The bell character is in the name of a file that does not exist, so this covers the path
  // through the error message, where the case above covers the report.
  const Outcome missing = RunCheck({dir.At("NO\x07.IND")});
  EXPECT_NE(missing.err.find(dir.At("NO\\x07.IND")), std::string::npos) << missing.err;
  EXPECT_EQ(missing.err.find('\x07'), std::string::npos);
}

TEST(ShownPath, EscapesWhatATerminalWouldObey) {
  // A backslash is doubled so that an escape can be told from a name that really holds those
  // characters: a typed \x1B would show as \\x1B. Bytes that form a printable UTF-8 character pass
  // unchanged, while a stray or cut-off sequence is escaped byte by byte.
  const std::pair<std::string, std::string> cases[] = {
      {"BOOK.IND", "BOOK.IND"},
      {"caf\xC3\xA9/\xE2\x82\xAC.IND", "caf\xC3\xA9/\xE2\x82\xAC.IND"},  // UTF-8 stays
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"back\\slash", "back\\\\slash"},
      {"\x1b[0m\x7f", "\\x1B[0m\\x7F"},
      {"\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},              // a control character 128-159 in UTF-8
      {"\xE9t\xE9", "\\xE9t\\xE9"},  // Latin-1, not UTF-8
      {"\xE2\x82", "\\xE2\\x82"},    // a character cut short
  };
  for (const auto& [path, shown] : cases) EXPECT_EQ(ShownPath(path), shown) << shown;
}

// Faults that --fix repairs, beside one it leaves (a range that does not rise).
const std::string kFaults =
    "\"apples\",\"\",\"12, 13, 14, 30-38\"\r\n\"pears\",\"\",\"7, 7, 321-8\"\r\n"
    "\"plums\",\"\",\"45-40; see also pears; apples\"\r\n";

TEST_F(CheckCommandTest, FixWritesARepairedCopyThatMergeAndFormatTake) {
  dir.Write("FAULTS.IND", Header() + kFaults);
  const std::string faults = dir.At("FAULTS.IND");
  const std::string fixed = dir.At("FIXED.IND");
  Outcome o = RunCheck({faults, "--fix", fixed, "--ranges", "full"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "13: consecutive-pages: Consecutive pages that could be a range: \"12, 13, 14\"\n"
            "13: fixed: consecutive-pages: Joined \"12, 13, 14\" as \"12-14\"\n"
            "14: page-twice: Given twice: \"7\"\n"
            "14: fixed: page-twice: Left out \"7\", given twice\n"
            "14: fixed: mixed-ranges: Wrote \"321-8\" as \"321-328\"\n"
            "15: see-also-order: See also targets out of alphabetical order: \"pears; apples\"\n"
            "15: falling-range: A range that does not rise: \"45-40\"\n"
            "15: fixed: see-also-order: Put the See also targets in order: \"pears; apples\" as "
            "\"apples; pears\"\n"
            "14: mixed-ranges: Ranges keyed in more than one way: 1 of the 2 ranges written whole, "
            "1 otherwise: \"321-8\" on line 14\n" +
                faults +
                ": 3 record(s), 5 finding(s), 4 repair(s)\n"
                "  see-also-order       1\n"
                "  consecutive-pages    1\n"
                "  page-twice           1\n"
                "  falling-range        1\n"
                "  mixed-ranges         1\n");
  EXPECT_EQ(dir.Read("FAULTS.IND"), Header() + kFaults);
  const std::string copy = dir.Read("FIXED.IND");
  // Compares from the marker line on, so the header of the copy is not checked. If the marker were
  // absent, substr would throw and the test would fail.
  EXPECT_EQ(copy.substr(copy.find("*** USER'S")),
            "*** USER'S DATA FOLLOWS BELOW ***\r\n"
            "\"apples\",\"\",\"12-14, 30-38\"\r\n\"pears\",\"\",\"7, 321-328\"\r\n"
            "\"plums\",\"\",\"45-40; see also apples; pears\"\r\n");

  // The copy has only the fault left, and options 8 and 9 take it.
  o = RunCheck({fixed, "--quiet"});
  // With 321-8 now written 321-328 all the rising ranges are whole, so the mixed-ranges finding
  // goes along with the others that were repaired.
  EXPECT_EQ(o.out, fixed + ": 3 record(s), 1 finding(s)\n  falling-range        1\n");
  dir.Write("MORE.IND", Header() + "\"quinces\",\"\",\"3\"\r\n");
  EXPECT_EQ(RunBatchCommand({"merge", fixed, dir.At("MORE.IND"), dir.At("MERGED.IND"), "--quiet"}),
            0);
  EXPECT_EQ(RunBatchCommand({"format", fixed, dir.At("FIXED.PRT"), "--quiet"}), 0);
  EXPECT_NE(dir.Read("FIXED.PRT").find("apples, 12-14, 30-38"), std::string::npos);

  // Without --ranges, ranges stay as keyed; a clean file is copied with no repair.
  o = RunCheck({faults, "--fix", fixed, "--quiet"});
  // The mixed ranges are still a finding, the fifth, but are no longer rewritten, which takes the
  // repairs from four to three. The run also replaces the copy made by the first one.
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), faults + ": 3 record(s), 5 finding(s), 3 repair(s)");
  EXPECT_NE(dir.Read("FIXED.IND").find("\"7, 321-8\""), std::string::npos);
  o = RunCheck({dir.At("CLEAN.IND"), "--fix", fixed, "--json"});
  EXPECT_EQ(o.status, 0);
  // With --fix the totals carry a "repairs" member even when it is 0; the JSON totals of a run
  // without --fix have none.
  EXPECT_EQ(o.out.rfind("{\"records\":2,\"findings\":0,\"repairs\":0,", 0), 0u) << o.out;
  const std::string clean = dir.Read("FIXED.IND");
  EXPECT_EQ(clean.substr(clean.find("*** USER'S")),
            "*** USER'S DATA FOLLOWS BELOW ***\r\n" + kClean);
}

TEST_F(CheckCommandTest, FixNeverWritesOverItsInputNorLeavesAPartialCopy) {
  const std::string two = dir.At("TWO.IND");
  Outcome o = RunCheck({two, "--fix", two});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("Output file cannot have same name as input file."), std::string::npos)
      << o.err;
  EXPECT_EQ(dir.Read("TWO.IND"), Header() + kTwoFindings);
  // The link has another name but leads to the input, so comparing the names as text would not be
  // enough to refuse it.
  std::filesystem::create_symlink(two, dir.At("LINK.IND"));
  EXPECT_EQ(RunCheck({two, "--fix", dir.At("LINK.IND")}).status, 2);
  EXPECT_EQ(dir.Read("TWO.IND"), Header() + kTwoFindings);

  // A record that cannot be read stops the run: the old copy stays, no new one is made.
  dir.Write("OPEN.IND", Header() + "\"apples\",\"\",\"12, 12\"\r\n\"pears\",\"\",\"7\r\n");
  dir.Write("OLD.IND", "old");
  EXPECT_EQ(RunCheck({dir.At("OPEN.IND"), "--fix", dir.At("OLD.IND")}).status, 2);
  EXPECT_EQ(dir.Read("OLD.IND"), "old");
  EXPECT_EQ(RunCheck({dir.At("OPEN.IND"), "--fix", dir.At("NEW.IND")}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.At("NEW.IND")));
}

TEST_F(CheckCommandTest, OptionsOfFixAndStatsAreRefusedWhereTheyMeanNothing) {
  const std::string clean = dir.At("CLEAN.IND");
  // The input is clean in each case, so a status of 2 can come only from the options. Some are
  // refused for lacking the option they depend on, others for a missing or unfit value: --chars 20
  // has its --stats but falls short of 30.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{clean, "--ranges", "full"}, "--ranges applies only with --fix"},
      {{clean, "--fix", dir.At("X.IND"), "--ranges", "short"},
       "--ranges wants keyed|full|chicago, not 'short'"},
      {{clean, "--fix"}, "--fix needs a value"},
      {{clean, "--chars", "40"}, "--chars applies only with --stats"},
      {{clean, "--stats", "--chars", "20"}, "--chars must be 0 (unlimited) or lie in 30-72"},
      {{clean, "--stats", "--separation", "page"},
       "--separation applies only to a Names/Subjects index"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCheck(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "") << c.message;
  }
  // X.IND was named as the output in the case with the bad --ranges value, so the options must be
  // refused before any copy is made.
  EXPECT_FALSE(std::filesystem::exists(dir.At("X.IND")));
}

TEST_F(CheckCommandTest, StatsGiveTheFiguresOfTheIndexAndItsPrintFile) {
  const std::string clean = dir.At("CLEAN.IND");
  // The last page gives the figure for locators a page: 2 locators over 20 pages are 0.10. The See
  // also of "pears" counts as a cross-reference and not as a locator, so both subjects have one
  // locator and share the top place.
  Outcome o = RunCheck({clean, "--stats", "--last-page", "20", "--chars", "0"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, clean +
                       ": 2 record(s), 0 finding(s)\n"
                       "Figures of the index:\n"
                       "  entries              2\n"
                       "  subheadings          0\n"
                       "  locators             2\n"
                       "  cross-references     1\n"
                       "  locators a page      0.10 (of 20 pages)\n"
                       "  most locators        1 apples (line 13)\n"
                       "                       1 pears (line 14)\n"
                       "  print file           6 lines, 1 pages of 54 lines\n");
  o = RunCheck({clean, "--stats", "--json", "--quiet"});
  // No --last-page is given here, so the figure for locators a page is absent. The two closing
  // braces end the stats and the totals object that holds them.
  EXPECT_EQ(o.out.substr(o.out.find("\"stats\"")),
            "\"stats\":{\"entries\":2,\"subheadings\":0,\"locators\":2,\"cross_references\":1,"
            "\"most_locators\":[{\"line\":13,\"heading\":\"apples\",\"locators\":1},{\"line\":14,"
            "\"heading\":\"pears\",\"locators\":1}],\"print_lines\":6,\"print_pages\":1}}\n");
}

// Standard input through the built program: from a file, and from a pipe.
TEST_F(CheckCommandTest, ReadsStandardInputForADash) {
  const std::string out = dir.At("out.txt");
  // Goes through the shell for its redirections and pipes. A program that dies of a signal has no
  // exit status, so -1 stands for that and cannot match an expected one. For a pipeline the shell
  // gives the status of the last command, which is the program under test.
  auto run = [&](const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const std::string vx = VX_BINARY;
  EXPECT_EQ(run(vx + " check - <" + dir.At("TWO.IND") + " >" + out), 1);
  EXPECT_EQ(dir.Read("out.txt"),
            "13: problem-case: Problem case left to settle: \"### 12, 12\"\n"
            "14: see-also-target: See also \"plums\" names no subject of the index\n"
            "(standard input): 2 record(s), 2 finding(s)\n"
            "  see-also-target      1\n"
            "  problem-case         1\n");
  EXPECT_EQ(run("cat " + dir.At("CLEAN.IND") + " | " + vx + " check - --quiet >" + out), 0);
  EXPECT_EQ(dir.Read("out.txt"), "(standard input): 2 record(s), 0 finding(s)\n");
  // Standard error is sent after standard output to the same file, so the message can be read from
  // out.txt.
  EXPECT_EQ(run("printf 'x' | " + vx + " check - >" + out + " 2>&1"), 2);
  EXPECT_NE(dir.Read("out.txt").find("File header (TOC) has been corrupted."), std::string::npos);

  // The repaired copy to standard output, the report to standard error.
  dir.Write("SEVEN.IND", Header() + "\"pears\",\"\",\"7, 7\"\r\n");
  // With the copy on standard output the report has to go elsewhere, or its lines would end up in
  // the index. The status is still 1 though the one fault was repaired: it tells what was found in
  // the input, not what is left in the copy.
  EXPECT_EQ(run("cat " + dir.At("SEVEN.IND") + " | " + vx + " check - --fix - >" + out + " 2>" +
                dir.At("err.txt")),
            1);
  const std::string copy = dir.Read("out.txt");
  EXPECT_EQ(copy.substr(copy.find("*** USER'S")),
            "*** USER'S DATA FOLLOWS BELOW ***\r\n\"pears\",\"\",\"7\"\r\n");
  EXPECT_EQ(dir.Read("err.txt"),
            "13: page-twice: Given twice: \"7\"\n"
            "13: fixed: page-twice: Left out \"7\", given twice\n"
            "(standard input): 1 record(s), 1 finding(s), 1 repair(s)\n"
            "  page-twice           1\n");
}

}  // namespace
}  // namespace vx
