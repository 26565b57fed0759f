// vellumax split: the parts of generated files of both kinds under every cut merge back into
// the file's records with vellumax merge, two at a time in order, and each is taken by vellumax
// format; the table on standard output; the refusals and usage errors; all parts or none, after
// a refusal, a failed write or rename, and a signal; the same parts as option 10 writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "batch/batch_fixture.h"
#include "files/clock.h"
#include "files/host_io.h"
#include "files/output_file.h"
#include "index_generator.h"
#include "screen/keys.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF of the fixture. A missing file fails the test through EXPECT_TRUE,
// but the caller still gets a string, an empty one.
std::string SplitFixture(const std::string& name) {
  std::ifstream in(std::string(VX_TESTS) + "/split/fixtures/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines after the twelve header lines.
std::vector<std::string> RecordLines(const std::string& file) {
  // The lines keep their CR LF, so comparing two lists compares the records byte for byte.
  // Counting starts at 0, so n >= 12 first holds for the thirteenth line.
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (int n = 0; at < file.size(); ++n) {
    const std::size_t end = file.find("\r\n", at) + 2;
    if (n >= 12) lines.push_back(file.substr(at, end - at));
    at = end;
  }
  return lines;
}

// The subject of a record line (the first quoted item).
std::string SubjectOf(const std::string& line) {
  // For "s100","","1" the second quote is at position 5, so 4 characters are taken from position
  // 1: s100.
  return line.substr(1, line.find('"', 1) - 1);
}

// Lists the directory itself when `under` is empty. Subdirectories, pipes and names that begin
// with a dot are listed too, so a temporary file left behind shows up.
std::set<std::string> Names(const TempDir& dir, const std::string& under = "") {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(under.empty() ? dir.path() : dir.At(under)))
    names.insert(e.path().filename().string());
  return names;
}

// The parts NAME01.IND, NAME02.IND ... of a directory, in order.
std::vector<std::string> Parts(const TempDir& dir, const std::string& under,
                               const std::string& stem) {
  // The search ends at the first missing number. A gap in the numbering therefore gives a shorter
  // list than Names() does, which is how a caller can notice it.
  std::vector<std::string> parts;
  for (int n = 1; n <= 99; ++n) {
    const std::string name = stem + (n < 10 ? "0" : "") + std::to_string(n) + ".IND";
    if (!fs::exists(dir.At(under + "/" + name))) break;
    parts.push_back(under + "/" + name);
  }
  return parts;
}

// For both kinds and both sort orders, one generated file of 3000 records is cut in every way
// listed. The parts are then checked three ways: where they begin and end, whether format accepts
// them, and whether merging them restores the records.
TEST(SplitCommandTest, GeneratedFilesOfBothKindsMergeBackUnderEveryCut) {
  const std::vector<std::vector<std::string>> cuts = {
      {"--records", "40"}, {"--records", "333"}, {},  // the default, 5000: one part
      {"--letters", ""},   {"--letters", "hp"},  {"--letters", "BCDFGHJKLMNPRSTW"},
      {"--letters", "A"},
  };
  for (const std::int16_t kind : {1, 2}) {
    for (const std::int16_t by_letter : {1, 2}) {
      TempDir dir;
      bench::GeneratorOptions options;
      options.records = 3000;
      options.seed = 7 + kind;
      options.parameters = {kind, by_letter, 1, 1};
      bench::WriteSortedIndex(dir.At("BOOK.IND"), options);
      const std::vector<std::string> input = RecordLines(dir.Read("BOOK.IND"));
      ASSERT_EQ(input.size(), 3000u);
      for (const auto& cut : cuts) {
        const std::string what = "kind " + std::to_string(kind) + ", letter " +
                                 std::to_string(by_letter) + ", " +
                                 (cut.empty() ? "default" : cut[0] + " " + cut[1]);
        SCOPED_TRACE(what);
        // The directory is emptied for each cut, or parts of a finer cut would remain among those
        // of a coarser one.
        fs::remove_all(dir.At("out"));
        dir.MakeDir("out");
        std::vector<std::string> args = {"split", dir.At("BOOK.IND"), dir.At("out"), "--quiet"};
        args.insert(args.end(), cut.begin(), cut.end());
        const Outcome o = RunCommand(args);
        ASSERT_EQ(o.status, 0) << o.err;
        const std::vector<std::string> parts = Parts(dir, "out", "BOOK");
        ASSERT_FALSE(parts.empty());
        // Equal counts mean the numbers run without a gap and nothing else was left in the
        // directory.
        EXPECT_EQ(Names(dir, "out").size(), parts.size());

        // The most records a part may hold unless it is one subject: the number given, or 5000 by
        // default. A cut by letters has no such limit, so the size of the whole file is used.
        const std::uint64_t most = cut.size() == 2 && cut[0] == "--records"
                                       ? std::stoull(cut[1])
                                       : (cut.empty() ? 5000 : 3000);
        std::string last_subject;
        for (const std::string& part : parts) {
          const std::vector<std::string> lines = RecordLines(dir.Read(part));
          ASSERT_FALSE(lines.empty()) << part;
          // No part begins inside a subject; a part above the limit holds one subject.
          EXPECT_NE(SubjectOf(lines.front()), last_subject) << part;
          // Comparing neighbours is enough, because the records are sorted and those of one
          // subject stand together.
          last_subject = SubjectOf(lines.back());
          if (lines.size() > most) {
            for (const std::string& l : lines)
              EXPECT_EQ(SubjectOf(l), SubjectOf(lines.front())) << part;
          }
          // Option 9 takes it.
          const Outcome f = RunCommand({"format", dir.At(part), dir.At("PART.PRT"), "--quiet"});
          EXPECT_EQ(f.status, 0) << part << ": " << f.err;
        }
        // Merged two at a time, in order, the parts give the file's records.
        std::string merged = parts.front();
        // The result alternates between two names so that a merge does not write to the file it
        // reads: step 1 writes M1.IND, step 2 reads it and writes M0.IND, step 3 goes back to
        // M1.IND. With a single part the loop does not run, and the part itself is compared.
        for (std::size_t i = 1; i < parts.size(); ++i) {
          const std::string to = "M" + std::to_string(i % 2) + ".IND";
          const Outcome m =
              RunCommand({"merge", dir.At(merged), dir.At(parts[i]), dir.At(to), "--quiet"});
          ASSERT_EQ(m.status, 0) << m.err;
          merged = to;
        }
        // EXPECT_TRUE is used so that a difference does not print thousands of lines.
        EXPECT_TRUE(RecordLines(dir.Read(merged)) == input) << "the merged parts differ";
      }
    }
  }
}

TEST(SplitCommandTest, TheTableOfThePartsGoesToStandardOutput) {
  TempDir dir;
  dir.Write("names.ind", SplitFixture("NAMES.IND"));
  // The input is named in lower case, yet its parts are named in capitals. The cuts before H and P
  // are made in the names and again in the subjects, which gives 3 + 3 = 6 parts, and 6 + 5 + 3 +
  // 4 + 5 + 2 = 25 records.
  const ProcessOutcome o =
      RunProgram({"split", dir.At("names.ind"), dir.path(), "--letters", "HP"});
  EXPECT_EQ(o.ExitCode(), 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            "Part            Records  First subject                   Last subject\n"
            "NAMES01.IND           6  19th century                    Gray, Gus\n"
            "NAMES02.IND           5  Hall, Hugh                      Oak, Lee\n"
            "NAMES03.IND           3  Page, Max                       Zola, Emile\n"
            "NAMES04.IND           4  apples                          gardens\n"
            "NAMES05.IND           5  hedges                          owls\n"
            "NAMES06.IND           2  paths                           zinnias\n"
            "6 part(s), 25 record(s), in " +
                dir.path() + "\n");

  // A subject above the limit is marked; standard input is split under --name.
  const ProcessOutcome s = RunProgram(
      {"split", "-", dir.path(), "--records", "3", "--name", "hedges"}, dir.At("names.ind"));
  EXPECT_EQ(s.ExitCode(), 0) << s.err;
  // The four records of hedges exceed the limit of 3 but stay together, because a subject is not
  // divided between parts.
  EXPECT_NE(s.out.find("HEDGES08.IND          4* hedges"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("* one subject of more than 3 records, whole in its part\n"),
            std::string::npos)
      << s.out;
  EXPECT_EQ(Parts(dir, ".", "HEDGES").size(), 9u);

  // --quiet prints nothing.
  const ProcessOutcome q = RunProgram({"split", dir.At("names.ind"), dir.path(), "--quiet"});
  EXPECT_EQ(q.ExitCode(), 0);
  EXPECT_EQ(q.out + q.err, "");
}

// The names fixture under a header that says Unsorted.
std::string UnsortedNames() {
  std::string file = SplitFixture("NAMES.IND");
  return file.replace(file.find("\"Sorted\""), 8, "\"Unsorted\"");
}

TEST(SplitCommandTest, UsageErrorsAndRefusalsWriteNoPart) {
  TempDir dir;
  dir.Write("BOOK.IND", SplitFixture("NAMES.IND"));
  dir.Write("UNSORTED.IND", UnsortedNames());
  dir.Write("ABCDEF01.IND", SplitFixture("NAMES.IND"));  // the name of its own part 1
  dir.Write("AFILE", "x");
  dir.MakeDir("out");
  fs::create_directory_symlink(dir.path(), dir.At("same"));
  ASSERT_EQ(mkfifo(dir.At("out/BOOK03.IND").c_str(), 0644), 0);  // a part's name taken by a pipe
  const std::string book = dir.At("BOOK.IND");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"split", book}, 2, "split wants IN.IND OUTDIR"},
      {{"split", book, dir.path(), "--records", "0"}, 2, "--records wants a number of 1 or more"},
      {{"split", book, dir.path(), "--records", "many"}, 2, "--records wants a number"},
      {{"split", book, dir.path(), "--letters", "H1"}, 2, "--letters wants the letters A-Z"},
      {{"split", book, dir.path(), "--records", "5", "--letters", "H"},
       2,
       "--records and --letters cannot be given together"},
      {{"split", "-", dir.path()}, 2, "needs --name NAME"},
      {{"split", book, "-"}, 2, "into a directory, not to standard output"},
      {{"split", book, dir.At("nowhere/parts")}, 1, "Path not found."},
      {{"split", book, dir.At("AFILE")}, 1, "Drive:\\path is invalid."},
      {{"split", dir.At("UNSORTED.IND"), dir.path()},
       1,
       "File is empty or unsorted.  It cannot be formatted."},
      {{"split", dir.At("ABCDEF01.IND"), dir.path()},
       1,
       "Output file cannot have same name as input file."},
      {{"split", dir.At("ABCDEF01.IND"), dir.At("same")},
       1,
       "Output file cannot have same name as input file."},
      {{"split", book, dir.At("out"), "--records", "1"}, 1, "Drive:\\path is invalid."},
  };
  const std::set<std::string> before = Names(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome o = RunCommand(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(Names(dir), before);
    EXPECT_EQ(Names(dir, "out"), std::set<std::string>{"BOOK03.IND"});
  }
  EXPECT_EQ(dir.Read("ABCDEF01.IND"), SplitFixture("NAMES.IND"));
}

// 150 subjects of one record each.
std::string ManySubjects() {
  std::string file = SplitFixture("MERGED.HDR");
  // Numbers from 100 to 249 all have three digits, so their order as text is their order as
  // numbers and the file is sorted, as split requires.
  for (int i = 100; i < 250; ++i) file += "\"s" + std::to_string(i) + "\",\"\",\"1\"\r\n";
  return file;
}

// A directory for the parts that is not there is made when its parent is, and is there afterwards
// only when the split is done.
TEST(SplitCommandTest, AMissingDirectoryForThePartsIsMadeWhenItsParentIsThere) {
  TempDir dir;
  dir.Write("BOOK.IND", SplitFixture("NAMES.IND"));
  dir.Write("UNSORTED.IND", UnsortedNames());
  dir.Write("MANY.IND", ManySubjects());
  const struct {
    const char* what;
    std::vector<std::string> args;  // after the command, the input and the directory
    std::string input, parts;
    int status;
    std::string message;  // found in stderr
    bool made;
    bool named = false;  // the parts under temporary names: they go before the directory
  } cases[] = {
      {"done", {}, "BOOK.IND", "new", 0, "vellumax: created the directory ", true},
      {"done quietly", {"--quiet"}, "BOOK.IND", "new", 0, "", true},
      {"a missing parent", {}, "BOOK.IND", "none/new", 1, "Path not found.", false},
      {"a refused input", {}, "UNSORTED.IND", "new", 1, "File is empty or unsorted.", false},
      {"a failure while the parts are written",
       {"--records", "1"},
       "MANY.IND",
       "new",
       1,
       "The file would need more than 99 parts.",
       false},
      {"a missing input", {}, "NONE.IND", "new", 1, "NONE.IND not found", false},
      {"a failure while the parts wait under temporary names",
       {"--records", "1"},
       "MANY.IND",
       "new",
       1,
       "The file would need more than 99 parts.",
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.At("new"));
    std::vector<std::string> args = {"split", dir.At(c.input), dir.At(c.parts)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.named) {
      Host().open = [](const char* path, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
          errno = EOPNOTSUPP;
          return -1;
        }
        return ::open(path, flags, mode);
      };
    }
    const Outcome o = RunCommand(args);
    ResetHost();
    EXPECT_EQ(o.status, c.status) << o.err;
    if (c.message.empty()) {
      EXPECT_EQ(o.err, "");
    } else {
      EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
    EXPECT_EQ(fs::exists(dir.At(c.parts)), c.made);
    if (c.made) {
      EXPECT_EQ(Names(dir, c.parts), std::set<std::string>{"BOOK01.IND"});
    }
  }
  EXPECT_EQ(Names(dir), (std::set<std::string>{"BOOK.IND", "MANY.IND", "UNSORTED.IND"}));

  // The table says where the parts went, after the word on the directory.
  const ProcessOutcome o = RunProgram({"split", dir.At("BOOK.IND"), dir.At("new")});
  EXPECT_EQ(o.ExitCode(), 0);
  EXPECT_EQ(o.err, "vellumax: created the directory " + dir.At("new") + " for the parts.\n");
  EXPECT_TRUE(o.out.ends_with("1 part(s), 25 record(s), in " + dir.At("new") + "\n")) << o.out;
}

// Starts from two parts of an earlier split whose text is unlike any record, so that a replaced
// file can be told from an untouched one.
class SplitAllOrNoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("BOOK.IND", ManySubjects());
    dir.MakeDir("out");
    dir.Write("out/BOOK01.IND", "an earlier part 1\r\n");
    dir.Write("out/BOOK02.IND", "an earlier part 2\r\n");
  }
  // The replaced calls are global and would otherwise stay in force for the tests that follow.
  void TearDown() override { ResetHost(); }

  // With 150 subjects of one record, "60" gives three parts of 60, 60 and 30 records, and "1"
  // would need 150 parts.
  Outcome Split(const std::string& records) {
    return RunCommand(
        {"split", dir.At("BOOK.IND"), dir.At("out"), "--records", records, "--quiet"});
  }
  void ExpectTheEarlierPartsAlone() {
    EXPECT_EQ(Names(dir, "out"), (std::set<std::string>{"BOOK01.IND", "BOOK02.IND"}));
    EXPECT_EQ(dir.Read("out/BOOK01.IND"), "an earlier part 1\r\n");
    EXPECT_EQ(dir.Read("out/BOOK02.IND"), "an earlier part 2\r\n");
  }

  TempDir dir;
};

TEST_F(SplitAllOrNoneTest, AHundredthPartIsRefusedAndTheFilesStayAsTheyWere) {
  const Outcome o = Split("1");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("The file would need more than 99 parts."), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("No part has been written."), std::string::npos) << o.err;
  ExpectTheEarlierPartsAlone();
}

// At namespace scope so that the lambda can count without capturing anything; the same goes for
// g_renames.
int g_syncs = 0;

TEST_F(SplitAllOrNoneTest, AFailedWriteOfALaterPartLeavesTheFilesAsTheyWere) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
    // Takes away the replacements of the round before, so it must come ahead of the new ones.
    ResetHost();
    if (!unnamed)
      Host().open = [](const char* path, int flags, mode_t mode) {
        // O_TMPFILE contains the bit of O_DIRECTORY, so the whole value has to be compared;
        // testing for any common bit would catch the opening of a directory as well.
        if ((flags & O_TMPFILE) == O_TMPFILE) {
          errno = EOPNOTSUPP;
          return -1;
        }
        return ::open(path, flags, mode);
      };
    g_syncs = 0;
    Host().fsync = [](int fd) {
      // By now two parts have been synced, yet the earlier files must still be there: no part may
      // take its final name before the last one is complete.
      if (++g_syncs == 3) {  // the third part
        errno = EIO;
        return -1;
      }
      return ::fsync(fd);
    };
    const Outcome o = Split("60");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("Disk Media Error"), std::string::npos) << o.err;
    ExpectTheEarlierPartsAlone();
  }
}

int g_renames = 0;

// Part 2 cannot be put in place, by a rename or already by the naming before it: part 1 had
// replaced the earlier part 1; it goes, and no part of the set stays.
TEST_F(SplitAllOrNoneTest, APartThatCannotBePutInPlaceAfterOthersTakesThemAway) {
  for (const bool naming : {false, true}) {
    SCOPED_TRACE(naming ? "the naming fails" : "the rename fails");
    ResetHost();
    SetUp();
    g_renames = 0;
    if (naming)
      Host().linkat = [](int from_dir, const char* from, int to_dir, const char* to, int flags) {
        if (std::string(to).find(".BOOK02.IND.part") != std::string::npos) {
          errno = ENOSPC;
          return -1;
        }
        return ::linkat(from_dir, from, to_dir, to, flags);
      };
    else
      Host().rename = [](const char* from, const char* to) {
        if (++g_renames == 2) {
          errno = EIO;
          return -1;
        }
        return ::rename(from, to);
      };
    const Outcome o = Split("60");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(Names(dir, "out"), std::set<std::string>{"BOOK02.IND"});
    EXPECT_EQ(dir.Read("out/BOOK02.IND"), "an earlier part 2\r\n");
  }
}

// A kill inside the commit, at the rename of part k: parts 1 to k - 1 are new, part k waits under
// its temporary name, the only one, and the files of the later parts' names are as they were.
TEST_F(SplitAllOrNoneTest, AKillInsideTheCommitLeavesOneTemporaryAtMost) {
  const std::vector<std::string> earlier = {"an earlier part 1\r\n", "an earlier part 2\r\n", ""};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("killed at the rename of part " + std::to_string(k));
    fs::remove_all(dir.At("out"));
    SetUp();
    const pid_t pid = fork();
    if (pid == 0) {
      g_renames = k;
      Host().rename = [](const char* from, const char* to) {
        if (--g_renames == 0) raise(SIGKILL);
        return ::rename(from, to);
      };
      Split("60");
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    std::set<std::string> temporaries;
    for (const std::string& name : Names(dir, "out"))
      if (name[0] == '.') temporaries.insert(name.substr(0, name.size() - 6));
    EXPECT_EQ(temporaries, std::set<std::string>{".BOOK0" + std::to_string(k) + ".IND.part"});
    for (int n = 1; n <= 3; ++n) {
      const std::string part = "out/BOOK0" + std::to_string(n) + ".IND";
      if (n < k)
        EXPECT_EQ(RecordLines(dir.Read(part)).size(), 60u) << part;
      else if (!earlier[n - 1].empty())
        EXPECT_EQ(dir.Read(part), earlier[n - 1]) << part;
      else
        EXPECT_FALSE(fs::exists(dir.At(part))) << part;
    }
  }
}

// The counterpart of the failures above: the same split without a fault replaces both earlier
// files and adds a third.
TEST_F(SplitAllOrNoneTest, WhenAllAreWrittenTheyReplaceTheEarlierPartsTogether) {
  const Outcome o = Split("60");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Names(dir, "out"), (std::set<std::string>{"BOOK01.IND", "BOOK02.IND", "BOOK03.IND"}));
  EXPECT_EQ(RecordLines(dir.Read("out/BOOK02.IND")).size(), 60u);
}

// A split stopped by a signal while it reads: the parts already complete are temporary files
// still, and go with it.
TEST(SplitSignalTest, AStoppedSplitLeavesNoPart) {
  TempDir dir;
  dir.MakeDir("out");
  ASSERT_EQ(mkfifo(dir.At("IN.IND").c_str(), 0644), 0);
  // Opened for reading and writing, the pipe does not block here for want of a reader, and as long
  // as `feed` is open the split sees no end of its input.
  const int feed = open(dir.At("IN.IND").c_str(), O_RDWR);
  ASSERT_GE(feed, 0);
  const std::string data = ManySubjects();  // 150 records: two parts complete, a third begun
  // Nobody reads yet, so the data must fit into the pipe. The records take 150 x 15 = 2250 bytes,
  // far less than a pipe holds on Linux.
  ASSERT_EQ(write(feed, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execl(VX_BINARY, VX_BINARY, "split", dir.At("IN.IND").c_str(), dir.At("out").c_str(),
          "--records", "60", static_cast<char*>(nullptr));
    // Reached only if the program could not be started. _exit keeps the child from going on with
    // the tests.
    _exit(127);
  }
  // The split waits for more of the file once it has read all there is.
  bool reading = false;
  // Linux names in wchan the kernel function a process sleeps in, and for a read from an empty
  // pipe that name contains "pipe". The wait is given up after 1000 rounds of 5 ms, about 5
  // seconds.
  for (int i = 0; i < 1000 && !reading; ++i) {
    std::ifstream stat_file("/proc/" + std::to_string(pid) + "/wchan");
    std::string wchan;
    stat_file >> wchan;
    reading = wchan.find("pipe") != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Not an ASSERT: the child still has to be stopped and waited for below.
  EXPECT_TRUE(reading) << "the split did not wait on its input";
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Closed only when the child has ended. Closed sooner, it could show the split the end of its
  // input and let it finish its parts.
  close(feed);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
  EXPECT_TRUE(Names(dir, "out").empty());
}

// Sealed outputs wait under temporary names where the file system has no unnamed files: a signal
// removes every one of a split's 99 (and the one being written).
TEST(SplitSignalTest, TheTemporaryNamesOfNinetyNineSealedPartsGoOnASignal) {
  TempDir dir;
  // Through this pipe the child reports that its files are there, so the parent does not count
  // them too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    // The child's handler does the removal and then leaves with 9, which tells this way out from
    // the 3 and 4 used for failures.
    signal(SIGTERM, [](int) {
      RemoveTemporaryOutputs();
      _exit(9);
    });
    // Replaced after the fork, so only the child is affected and the parent has nothing to reset.
    Host().open = [](const char* path, int flags, mode_t mode) {
      if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return ::open(path, flags, mode);
    };
    try {
      std::vector<std::unique_ptr<AtomicOutput>> parts;
      for (int n = 1; n <= 100; ++n) {
        parts.push_back(std::make_unique<AtomicOutput>(dir.At("P" + std::to_string(n) + ".IND")));
        parts.back()->Writer().Write("records\r\n");
        // Parts 1 to 99 are sealed; the hundredth stays open and is only flushed, as a part still
        // being written would be. The vector keeps all the outputs alive until the signal comes.
        if (n < 100) parts.back()->Seal();
      }
      parts.back()->Writer().Flush();
      if (write(ready[1], "r", 1) != 1) _exit(3);
      for (;;) pause();
    } catch (...) {
      // An exception must not carry the child back into the test runner.
      _exit(4);
    }
  }
  // With the parent's copy of the writing end closed, a child that dies early makes the read
  // return 0 instead of waiting for ever.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  EXPECT_EQ(Names(dir).size(), 100u);  // each under its temporary name
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
  EXPECT_TRUE(Names(dir).empty());
}

// The descriptors the process has open.
int OpenDescriptorsNow() {
  int n = 0;
  for (auto e = fs::directory_iterator("/proc/self/fd"); e != fs::directory_iterator(); ++e) ++n;
  return n - 1;  // the listing's own
}

// Namings and renames of parts seen in a child, and whether a part was named before the commit
// (before the renames began, or ahead of the one before it).
int g_names = 0;
bool g_named_early = false;

// Few descriptors: a split runs under a limit of open files `room` above what the process holds
// before it starts. It either refuses before writing anything, naming the limit, or keeps every
// part without a name until the commit; the more room, the more it does the second. The least
// room leaves the input and two more (the sanitizers probe memory through a pipe of their own).
TEST(SplitFewDescriptorsTest, RefusedNamingTheLimitOrEveryPartUnnamedUntilTheCommit) {
  TempDir dir;
  dir.Write("NAMES.IND", SplitFixture("NAMES.IND"));  // Names/Subjects: six parts at H and P
  bool accepted_before = false;
  for (int room = 3; room <= 14; ++room) {
    SCOPED_TRACE("room for " + std::to_string(room) + " more files");
    fs::remove_all(dir.At("out"));
    dir.MakeDir("out");
    const pid_t pid = fork();
    if (pid == 0) {
      const int err = open(dir.At("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err < 0 || dup2(err, 2) < 0) _exit(120);
      close(err);
      g_names = 0;
      g_renames = 0;
      Host().linkat = [](int from_dir, const char* from, int to_dir, const char* to, int flags) {
        const int done = ::linkat(from_dir, from, to_dir, to, flags);
        if (done == 0) g_named_early = g_named_early || g_names++ != g_renames;
        return done;
      };
      Host().rename = [](const char* from, const char* to) {
        const int done = ::rename(from, to);
        if (done == 0) ++g_renames;
        return done;
      };
      const rlim_t limit = static_cast<rlim_t>(OpenDescriptorsNow() + room);
      const struct rlimit r = {limit, limit};
      if (setrlimit(RLIMIT_NOFILE, &r) != 0) _exit(121);
      dprintf(2, "%llu\n", static_cast<unsigned long long>(limit));
      const int status = RunBatchCommand(
          {"split", dir.At("NAMES.IND"), dir.At("out"), "--letters", "HP", "--quiet"});
      _exit(g_named_early ? 122 : status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const std::string written = dir.Read("stderr");
    const std::string limit = written.substr(0, written.find('\n'));  // as the child set it
    const std::string err = written.substr(limit.size() + 1);
    EXPECT_NE(WEXITSTATUS(status), 122) << "a part was named before the commit";
    if (WEXITSTATUS(status) == 0) {
      EXPECT_EQ(Parts(dir, "out", "NAMES").size(), 6u);
      EXPECT_EQ(Names(dir, "out").size(), 6u);
      accepted_before = true;
      continue;
    }
    EXPECT_FALSE(accepted_before) << "refused with more room than an accepted split had";
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    EXPECT_NE(err.find("and the limit of open files is " + limit + " (ulimit -n)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("\n  No part has been written.\n"), std::string::npos) << err;
    EXPECT_TRUE(Names(dir, "out").empty());
  }
  EXPECT_TRUE(accepted_before) << "refused however much room it had";
}

// The command writes the very parts option 10 writes.
class SplitMatchesScreenTest : public ScreenTest {
 protected:
  void SetUp() override { SetClockForTests(&fixed_); }
  void TearDown() override { SetClockForTests(nullptr); }
  const DateTime fixed_{2026, 12, 22, 9, 30, 0};
  TempDir tmp;
};

TEST_F(SplitMatchesScreenTest, TheSameParts) {
  tmp.Write("NAMES.IND", SplitFixture("NAMES.IND"));
  tmp.MakeDir("SCREEN");
  tmp.MakeDir("batch");
  st.options.words = "white";
  // Drive D: is the temporary directory, so the D:\SCREEN typed below is the SCREEN made above.
  st.drives.Map('D', tmp.path());
  // The keys are queued before the program starts. The letters HP typed near the end are those
  // given to --letters in the command below.
  backend.Type("10" + keys::kEsc + "D:\\\r" + keys::kEsc + "NAMES\r" + keys::kEsc +
               "D:\\SCREEN\r\rIHP\r ");
  ASSERT_TRUE(Run([&] { StartUp(st); }));
  const Outcome o =
      RunCommand({"split", tmp.At("NAMES.IND"), tmp.At("batch"), "--letters", "HP", "--quiet"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::set<std::string> names = Names(tmp, "SCREEN");
  // The number is checked first: with no parts on either side, the comparisons that follow would
  // pass without comparing anything.
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(Names(tmp, "batch"), names);
  for (const std::string& name : names)
    EXPECT_EQ(tmp.Read("SCREEN/" + name), tmp.Read("batch/" + name)) << name;
}

}  // namespace
}  // namespace vx::test
