// The batch commands refuse what the screens refuse, with the program's own messages and exit
// status 1 (data or file) or 2 (usage), and leave no partial or changed file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "files/host_io.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

using test::Header;
using test::kRecords;
using test::Outcome;
using test::RunCommand;

// Gives the batch commands arguments they must turn down, then checks the exit status, the words
// on stderr and what is left on disk. A test writes its inputs into the fixture's own temporary
// directory, hands argument lists to RunCommand and reads the status and err of the Outcome. Where
// files already exist that a refused run could harm, Snapshot is taken before and after the
// command and the two are compared; elsewhere the output is checked to be missing. One test swaps
// the open call that Host() holds for the code under test, so that state has to be put back before
// another test runs.
class BatchRefusalTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves a test early, so a replaced Host().open cannot reach the next
  // test. The body comes before dir is destroyed, so the host is restored by then.
  ~BatchRefusalTest() override { ResetHost(); }
  // Every file in the directory with its bytes, to prove a refused run changed nothing.
  std::map<std::string, std::string> Snapshot() const {
    // Keyed by full path, so a file that appears, vanishes or changes its bytes makes two
    // snapshots unequal. Directories are not entered: a new empty one goes unnoticed here.
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      if (e.is_regular_file())
        files[e.path().string()] = dir.Read(e.path().lexically_relative(dir.path()).string());
    // The path is made relative for Read because Read takes names under the temporary directory,
    // while the iterator yields full paths.
    return files;
  }
  test::TempDir dir;
};

// The inputs are written once and shared by all cases; that works only because no case may change
// a file, which the loop checks after each run.
TEST_F(BatchRefusalTest, DataAndFileRefusalsLeaveEveryFileAsItWas) {
  dir.Write("GOOD.IND", Header() + kRecords);
  dir.Write("NAMES.IND", Header("Sorted", "Names/Subjects") + kRecords);
  // Only the first three bytes are overwritten, so length and records stay those of a good file
  // and the header alone is at fault.
  dir.Write("BAD.IND", Header().replace(0, 3, "###") + kRecords);
  dir.Write("OLD.IND",
            "*** FILE HEADER ***\r\nx\r\ny\r\nz\r\nw\r\n*** USER'S DATA FOLLOWS BELOW ***\r\n");
  dir.Write("UNSORTED.IND", Header("Unsorted") + kRecords);
  dir.Write("EMPTY.IND", Header("Empty"));
  // Differs from GOOD.IND only in the list of ignored words, which is enough to refuse the merge.
  dir.Write("WORDS.IND", Header("Sorted", "Merged", "\"an\",\"the\"") + kRecords);
  // Both outputs exist beforehand, so a command that truncated its output before finding the error
  // would show up as a changed file.
  dir.Write("OUT.PRT", "an older print file\r\n");
  dir.Write("OUT.IND", "an older index file\r\n");
  // A plain file that one case uses as if it were a directory: sub/file/OUT.PRT must give the same
  // "Path not found." as a directory that does not exist.
  dir.Write("sub/file", "");
  // The two files share the entry "apple" but no citation: 1 to 600 in one and 601 to 1201 in the
  // other, 600 + 601 = 1201 for the combined record. The excess arises only while merging, after
  // both headers have been accepted.
  std::string many;
  for (int i = 1; i <= 600; ++i) many += (i > 1 ? ", " : "") + std::to_string(i);
  dir.Write("MANY1.IND", Header() + "\"apple\",\"\",\"" + many + "\"\r\n");
  std::string more;
  for (int i = 601; i <= 1201; ++i) more += (i > 601 ? ", " : "") + std::to_string(i);
  dir.Write("MANY2.IND", Header() + "\"apple\",\"\",\"" + more + "\"\r\n");
  auto d = [&](const std::string& f) { return dir.At(f); };

  // The message also fixes the order of the checks. OUT.IND holds no index at all, yet converting
  // it onto itself must complain of the name; merging GOOD.IND with NAMES.IND onto GOOD.IND must
  // do so too, though the two could not be merged anyway. Messages are matched as substrings, so
  // some are cut short. /sys serves as a directory where even root cannot create a file.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"format", d("BAD.IND"), d("OUT.PRT")}, "File header (TOC) has been corrupted."},
      {{"format", d("OLD.IND"), d("OUT.PRT")}, "Old version of .IND file."},
      {{"format", d("UNSORTED.IND"), d("OUT.PRT")}, "File is empty or unsorted."},
      {{"format", d("EMPTY.IND"), d("OUT.PRT")}, "File is empty or unsorted."},
      {{"format", d("MISSING.IND"), d("OUT.PRT")}, "not found"},
      {{"format", d("GOOD.IND"), d("GOOD.IND")}, "Output file cannot have same name"},
      {{"format", d("GOOD.IND"), d("nodir/OUT.PRT")}, "Path not found."},
      {{"format", d("GOOD.IND"), d("sub/file/OUT.PRT")}, "Path not found."},
      {{"format", d("GOOD.IND"), "/sys/OUT.PRT"}, "Disk write-protected."},
      {{"merge", d("GOOD.IND"), d("BAD.IND"), d("OUT.IND")}, "File header (TOC)"},
      {{"merge", d("GOOD.IND"), d("OLD.IND"), d("OUT.IND")}, "Old version"},
      {{"merge", d("GOOD.IND"), d("UNSORTED.IND"), d("OUT.IND")}, "cannot be merged"},
      {{"merge", d("GOOD.IND"), d("NAMES.IND"), d("OUT.IND")}, "cannot be merged"},
      {{"merge", d("GOOD.IND"), d("WORDS.IND"), d("OUT.IND")}, "cannot be merged"},
      {{"merge", d("GOOD.IND"), d("GOOD.IND"), d("OUT.IND")}, "cannot be merged with itself"},
      {{"merge", d("GOOD.IND"), d("NAMES.IND"), d("GOOD.IND")}, "same name as input"},
      {{"merge", d("MANY1.IND"), d("MANY2.IND"), d("OUT.IND")}, "Excess number of page citations"},
      {{"convert", d("GOOD.IND"), d("OUT.IND")}, "Input file is not an old .IND file."},
      {{"convert", d("OUT.IND"), d("OUT.IND")}, "Output file cannot have same name"},
      {{"print", d("MISSING.PRT"), "--printer", "file:" + d("LPT1")}, "not found"},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so a difference is blamed on the command that made it.
    auto before = Snapshot();
    Outcome o = RunCommand(c.args);
    EXPECT_EQ(o.status, 1) << c.args[0] << " " << c.args[1] << "\n" << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(Snapshot(), before) << c.args[0] << " " << c.args[1];
  }
}

// TWO.IND differs in status and alphabetising, and lists the same ignored words in another order.
TEST_F(BatchRefusalTest, MismatchTableMarksWhatDiffers) {
  dir.Write("ONE.IND", Header() + kRecords);
  dir.Write("TWO.IND", Header("Unsorted", "Merged", "\"the\",\"a\"", "Word-by-word") + kRecords);
  Outcome o = RunCommand({"merge", dir.At("ONE.IND"), dir.At("TWO.IND"), dir.At("OUT.IND")});
  EXPECT_EQ(o.status, 1);
  // Cuts one row out of the table, without its line ends. The line end and two blanks before the
  // label, and the blank after it, keep "Sort" from matching a value such as "Sorted". With the
  // line end before the row at 10 and the next at 30, it takes 19 characters from 11. A missing
  // row gives "?", so back() still has a character to read.
  auto line = [&](const std::string& label) {
    std::size_t at = o.err.find("\n  " + label + " ");
    return at == std::string::npos ? std::string("?")
                                   : o.err.substr(at + 1, o.err.find('\n', at + 1) - at - 1);
  };
  EXPECT_EQ(line("Status").back(), '*') << o.err;
  EXPECT_EQ(line("Alphabetising").back(), '*') << o.err;
  EXPECT_NE(line("Sort").back(), '*') << o.err;
  EXPECT_NE(line("Ignored words").back(), '*') << o.err;  // equal up to their order
  // "<missing>" is what Read gives for a file that is not there.
  EXPECT_EQ(dir.Read("OUT.IND"), "<missing>");
}

TEST_F(BatchRefusalTest, BadOptionValuesAreUsageErrors) {
  dir.Write("GOOD.IND", Header() + kRecords);
  const std::string in = dir.At("GOOD.IND"), out = dir.At("OUT.PRT");
  // The widths 29 and 73 lie just outside the accepted 30-72. Others leave out a path or the value
  // of the last option. X.PRT is never written, yet the status must be 2 and not 1: a bad printer
  // is reported ahead of a missing file.
  std::vector<std::vector<std::string>> cases = {
      {"format", in},
      {"format", in, out, "--chars", "29"},
      {"format", in, out, "--chars", "73"},
      {"format", in, out, "--chars", "sixty"},
      {"format", in, out, "--turnover", "9"},
      {"format", in, out, "--turnover", "0"},
      {"format", in, out, "--indent", "nine"},
      {"format", in, out, "--prefix", "maybe"},
      {"format", in, out, "--spacing", "quadruple"},
      {"format", in, out, "--initials", "spaced"},
      {"format", in, out, "--divider", "semicolon"},
      {"format", in, out, "--colour", "red"},
      {"format", in, out, "--chars"},
      {"merge", in, in},
      {"convert", in},
      {"print", dir.At("X.PRT"), "--printer", "lpt1"},
  };
  for (const auto& args : cases) {
    Outcome o = RunCommand(args);
    EXPECT_EQ(o.status, 2) << args.back() << "\n" << o.err;
    EXPECT_NE(o.err.find("vellumax: "), std::string::npos);
    EXPECT_EQ(dir.Read("OUT.PRT"), "<missing>");
  }
}

// A word that begins with "--" is the next option, not the value of the one before it: the value
// is missing, whatever the option and however it was given.
TEST_F(BatchRefusalTest, AnOptionInThePlaceOfAValueIsAMissingValue) {
  dir.Write("GOOD.IND", Header() + kRecords);
  dir.Write("S.PRT", "A\r\n");
  dir.MakeDir("parts");
  const std::string in = dir.At("GOOD.IND"), parts = dir.At("parts");
  // Covers a value given as the next word and one joined by "=", and a bare "--". In the --records
  // case the following --letters has a proper value of its own, but the error must still name
  // --records.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"split", in, parts, "--name", "--quiet"}, "--name needs a value, not '--quiet'"},
      {{"split", in, parts, "--name=--quiet"}, "--name needs a value, not '--quiet'"},
      {{"split", in, parts, "--records", "--letters", "HP"},
       "--records needs a value, not '--letters'"},
      {{"format", in, dir.At("OUT.PRT"), "--chars", "--quiet"},
       "--chars needs a value, not '--quiet'"},
      {{"format", in, dir.At("OUT.html"), "--span", "--letter-headings"},
       "--span needs a value, not '--letter-headings'"},
      {{"format", in, dir.At("OUT.html"), "--span=--x=bold"},
       "--span needs a value, not '--x=bold'"},
      {{"sort", in, dir.At("OUT.IND"), "--ignore", "--quiet"},
       "--ignore needs a value, not '--quiet'"},
      {{"convert", in, dir.At("OUT.IND"), "--ignore", "--"}, "--ignore needs a value, not '--'"},
      {{"check", in, "--last-page", "--max-locators", "5"},
       "--last-page needs a value, not '--max-locators'"},
      {{"print", dir.At("S.PRT"), "--printer", "--quiet"},
       "--printer needs a value, not '--quiet'"},
  };
  for (const auto& c : cases) {
    const auto before = Snapshot();
    const Outcome o = RunCommand(c.args);
    EXPECT_EQ(o.status, 2) << c.message << "\n" << o.err;
    // Compares the whole of stderr, so a second message or any progress line fails the test.
    EXPECT_EQ(o.err, std::string("vellumax: ") + c.message + "\nTry 'vellumax --help'.\n");
    EXPECT_EQ(Snapshot(), before) << c.message;
    // Needed beside the snapshot, which would not show an empty directory made inside parts.
    EXPECT_TRUE(std::filesystem::is_empty(parts)) << c.message;
  }
}

// An input the program may not read is named as one that cannot be read, by every command; the
// error box's "Disk write-protected." is about writing. (The host's refusal is injected: root
// reads every file.)
TEST_F(BatchRefusalTest, AnInputThatMayNotBeReadIsNamedSo) {
  dir.Write("GOOD.IND", Header() + kRecords);
  dir.Write("LOCKED.IND", Header() + kRecords);
  dir.Write("LOCKED.PRT", "A\r\n");
  dir.Write("LOCKED.DEF", "the\r\n");
  dir.MakeDir("parts");
  // Refuses only read-only opens of paths containing LOCKED and passes the rest to the real call.
  // O_RDONLY is 0 on Linux, so it cannot be tested as a bit: the access mode is masked out and
  // compared.
  Host().open = [](const char* path, int flags, mode_t mode) {
    if (std::string(path).find("LOCKED") != std::string::npos && (flags & O_ACCMODE) == O_RDONLY) {
      errno = EACCES;
      return -1;
    }
    return ::open(path, flags, mode);
  };
  const std::string good = dir.At("GOOD.IND"), locked = dir.At("LOCKED.IND");
  // The status is part of each case because check answers an unreadable input with 2 where the
  // others give 1. GOOD.IND is no old index either, so the convert case with LOCKED.DEF also
  // requires the unreadable word list to be reported first.
  const struct {
    std::vector<std::string> args;
    std::string file;  // the file that cannot be read
    int status;
  } cases[] = {
      {{"format", locked, dir.At("OUT.PRT")}, locked, 1},
      {{"merge", good, locked, dir.At("OUT.IND")}, locked, 1},
      {{"convert", locked, dir.At("OUT.IND")}, locked, 1},
      {{"convert", good, dir.At("OUT.IND"), "--ignore", dir.At("LOCKED.DEF")},
       dir.At("LOCKED.DEF"),
       1},
      {{"sort", locked, dir.At("OUT.IND")}, locked, 1},
      {{"split", locked, dir.At("parts")}, locked, 1},
      {{"print", dir.At("LOCKED.PRT"), "--printer", "file:" + dir.At("LPT1")},
       dir.At("LOCKED.PRT"),
       1},
      {{"check", locked}, locked, 2},
  };
  for (const auto& c : cases) {
    const auto before = Snapshot();
    const Outcome o = RunCommand(c.args);
    EXPECT_EQ(o.status, c.status) << c.args[0] << "\n" << o.err;
    // rfind from position 0 can match only at the very start, so this is a prefix test: the
    // refusal must come first, and more text may follow.
    EXPECT_EQ(
        o.err.rfind("vellumax: File " + c.file + " cannot be read.\n  Permission denied.\n", 0), 0u)
        << o.err;
    EXPECT_EQ(o.err.find("write-protected"), std::string::npos) << o.err;
    EXPECT_EQ(Snapshot(), before) << c.args[0];
  }
  // The injected open must go before the part below, which relies on the real permission check.
  ResetHost();

  // The host's own refusal, where the tests do not run as root.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    const Outcome o = RunCommand({"format", locked, dir.At("OUT.PRT")});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot be read.\n  Permission denied."), std::string::npos) << o.err;
    chmod(locked.c_str(), 0644);
  }
}

// The format options answer the fields of the settings screen: a value the screen cannot give,
// or an option for a field the screen does not ask, is a usage error that says why.
TEST_F(BatchRefusalTest, FormatSettingsTheScreenCannotGiveAreUsageErrors) {
  dir.Write("MERGED.IND", Header() + kRecords);
  dir.Write("NAMES.IND", Header("Sorted", "Names/Subjects") + kRecords);
  // A message ending in a line end also proves that nothing follows it. With turnover 3, the kept
  // indent of 4 lies above 1-3 and is offered separately; with turnover 6, 4 is already within
  // 1-6, so that addition must be absent. With --chars 0 no turnover bounds the indent, which
  // leaves 1-8. Turnover 4 with no indent given clashes with --prefix no because the kept 4 equals
  // it.
  struct Case {
    const char* input;
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      // Typed, the indent goes up to the turnover; Enter keeps 4, and no more.
      {"MERGED.IND",
       {"--turnover", "3", "--indent", "5"},
       "--indent must lie in 1-3 (not above the turnover) or be 4 (left unchanged)"},
      {"MERGED.IND",
       {"--turnover", "6", "--indent", "7"},
       "--indent must lie in 1-6 (not above the turnover)\n"},
      {"MERGED.IND", {"--chars", "0", "--indent", "9"}, "--indent must lie in 1-8\n"},
      // Turnover 1 sets indent 1 and the prefix Yes; an indent equal to the turnover, typed or
      // kept by Enter, sets the prefix Yes.
      {"MERGED.IND",
       {"--turnover", "1", "--indent", "4"},
       "--indent must be 1 when the turnover is 1"},
      {"MERGED.IND",
       {"--turnover", "1", "--prefix", "no"},
       "--prefix no is not possible when the indent equals the turnover"},
      {"MERGED.IND",
       {"--turnover", "5", "--indent", "5", "--prefix", "no"},
       "--prefix no is not possible when the indent equals the turnover"},
      {"MERGED.IND",
       {"--turnover", "4", "--prefix", "no"},
       "--prefix no is not possible when the indent equals the turnover"},
      // Fields the screen shows as not applicable, or leaves out.
      {"MERGED.IND",
       {"--chars", "0", "--turnover", "4"},
       "--turnover has no meaning with an unlimited width (--chars 0)"},
      {"MERGED.IND",
       {"--subheadings", "run-in", "--indent", "2"},
       "--indent has no meaning with --subheadings run-in"},
      {"MERGED.IND",
       {"--subheadings", "run-in", "--prefix", "yes"},
       "--prefix has no meaning with --subheadings run-in"},
      {"MERGED.IND",
       {"--separation", "page"},
       "--separation applies only to a Names/Subjects index"},
      {"NAMES.IND", {"--chars", "29"}, "--chars must be 0 (unlimited) or lie in 30-72"},
  };
  for (const Case& c : cases) {
    // The options follow the two paths, so a case lists only the settings it is about.
    std::vector<std::string> args = {"format", dir.At(c.input), dir.At("OUT.PRT")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Outcome o = RunCommand(args);
    EXPECT_EQ(o.status, 2) << c.message << "\n" << o.err;
    EXPECT_NE(o.err.find(std::string("vellumax: ") + c.message), std::string::npos) << o.err;
    // No case may create OUT.PRT, so the file is still missing when the next one starts.
    EXPECT_EQ(dir.Read("OUT.PRT"), "<missing>") << c.message;
  }
}

}  // namespace
}  // namespace vx
