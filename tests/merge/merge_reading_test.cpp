// The merge reads its files either itself, a record at a time, or ahead on threads of their own
// (and, without threads, in the same batches on its own thread). Whichever way, it must write the
// same bytes, tell the same counts and offsets at the same points, and fail with the same error
// naming the same file after telling the same counts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "files/failure.h"
#include "merge/merge_files.h"
#include "merge/merge_fixture.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

using test::IndexHeader;
using test::kLetterSort;

constexpr MergeReading kReadings[] = {MergeReading::kInStep, MergeReading::kAhead,
                                      MergeReading::kBatches};

// Everything a merge shows: each count told with the bytes read, the polls between, the output,
// and how it ended.
struct Outcome {
  std::vector<std::string> told;
  std::string output;
  MergeCounts counts;
  int error = 0;  // the Failure's code, or 0
  std::string error_path;
  bool operator==(const Outcome& o) const {
    return told == o.told && output == o.output && counts.Read1 == o.counts.Read1 &&
           counts.Read2 == o.counts.Read2 && counts.Written == o.counts.Written &&
           counts.Problems == o.counts.Problems && error == o.error && error_path == o.error_path;
  }
};

struct Trace : RunProgress {
  std::vector<std::string>* told;
  void Poll() override { told->push_back("poll"); }
  void Counted(const RunCounts& c) override {
    told->push_back(std::to_string(c.Read1) + "/" + std::to_string(c.Read2) + "/" +
                    std::to_string(c.Written) + " at " + std::to_string(c.BytesRead));
  }
};

ByteReader OpenFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  return ByteReader::FromDescriptor(fd, path);
}

// Merges two files of a directory as the merge command does, reading them as asked.
Outcome MergeFiles(const std::string& path1, const std::string& path2, MergeReading reading) {
  const test::FixedMergeClock clock;
  ByteReader in1 = OpenFile(path1);
  ByteReader in2 = OpenFile(path2);
  StringSink out;
  FoldTable table = BuildFoldTable();
  Outcome o;
  Trace trace;
  trace.told = &o.told;
  try {
    const MergeFilesResult r = MergeIndexFiles(in1, in2, out, table, trace, reading);
    EXPECT_TRUE(r.Merged);
    o.counts = r.Counts;
  } catch (const Failure& f) {
    o.error = f.code;
    o.error_path = f.path;
  }
  o.output = out.text;
  return o;
}

// Records "e00000" ... of which every `every`-th from `offset` (so that two files share some),
// in the order of their keys, with citations drawn from `pages`.
std::string Records(int n, int every, int offset, int pages) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i % every != offset % every) continue;
    char subject[16];
    std::snprintf(subject, sizeof subject, "e%05d", i);
    const int p = (i * 7 + pages * 13) % 97 + 1;
    text += "\"" + std::string(subject) + "\",\"" + (i % 5 == 0 ? "sub" : "") + "\",\"" +
            std::to_string(p) + ", " + std::to_string(p + pages + 1) + "\"\r\n";
  }
  return text;
}

const std::string& Header() {
  static const std::string header = IndexHeader("Sorted", kLetterSort, "\"\"");
  return header;
}

struct ReadingCase {
  const char* name;
  std::string one;  // the records of the two files, after the header
  std::string two;
  int error;  // what the merge read in step fails with, or 0
};

std::vector<ReadingCase> Cases() {
  const std::string many1 = Records(6000, 2, 0, 1);
  const std::string many2 = Records(6000, 3, 0, 2);
  const std::string few = Records(20, 1, 0, 3);
  // Records that are not simply three quoted fields, blank lines between them and after the
  // last, lone LFs and CRs, and one record longer than a batch.
  const std::string odd = "  \r\n\"e00001\",\"\",\"4\"\n\r\n" + std::string(3, ' ') +
                          "\r\ne00002 , x,5\r\n\"e00003\",\"\",\"6\"\r\"e00004\",\"" +
                          std::string(30000, 'q') + "\",\"" + std::string(32000, '7') +
                          "\"\r\n\"e00005\",\"\",\"1\"\r\n\r\n   \r\n";
  const std::string long_field = "\"e03000\",\"" + std::string(32768, 'x') + "\",\"1\"\r\n";
  static const char kNul[] = "\"e03000\",\"a\0b\",\"1\"\r\n";
  const std::string nul(kNul, sizeof kNul - 1);
  const std::string open_quote = "\"e03000\",\"ab,1\r\n";
  auto cut = [](const std::string& text, int at) {  // the first `at` lines
    std::size_t end = 0;
    for (int i = 0; i < at; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
  };
  auto rest = [](const std::string& text, int at) {
    std::size_t end = 0;
    for (int i = 0; i < at; ++i) end = text.find('\n', end) + 1;
    return text.substr(end);
  };
  std::vector<ReadingCase> cases = {
      {"many records in both, some shared", many1, many2, 0},
      {"many against few", many1, few, 0},
      {"few against many", few, many2, 0},
      {"records of every shape", odd + many1, few + odd, 0},
      {"file 1 without records", "\r\n  \r\n", many2, 62},
      {"file 2 without records", many1, "", 62},
      {"a too-long field in file 1", cut(many1, 1400) + long_field + rest(many1, 1400), many2, 230},
      {"a too-long field in file 2", many1, cut(many2, 900) + long_field + rest(many2, 900), 230},
      {"a byte 0 in file 2, first record", many1, nul + many2, 231},
      {"a byte 0 in file 1, after blank lines", cut(many1, 2000) + "\r\n \r\n" + nul, many2, 231},
      {"an open quote at the end of file 2", many1, many2 + open_quote, 232},
      {"an open quote in file 1 after file 2 ended", many1 + open_quote, few, 232},
      {"an open quote in file 2 after file 1 ended", few, many2 + open_quote, 232},
  };
  for (const test::MergePair& p : test::kMergePairs) {
    cases.push_back({p.stem, test::ReadFixture(std::string(p.stem) + "1.IND"),
                     test::ReadFixture(std::string(p.stem) + "2.IND"), -1});
  }
  return cases;
}

TEST(MergeReading, EveryWayOfReadingDoesTheSame) {
  const test::TempDir dir;
  for (const ReadingCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A fixture is a whole file; the others are records after the header.
    const bool whole = c.error < 0;
    dir.Write("ONE.IND", whole ? c.one : Header() + c.one);
    dir.Write("TWO.IND", whole ? c.two : Header() + c.two);
    const Outcome in_step = MergeFiles(dir.At("ONE.IND"), dir.At("TWO.IND"), kReadings[0]);
    if (c.error > 0) {
      EXPECT_EQ(in_step.error, c.error);
      EXPECT_FALSE(in_step.error_path.empty());
    } else {
      EXPECT_EQ(in_step.error, 0);
      EXPECT_GT(in_step.counts.Written, 0u);
    }
    for (const MergeReading reading : kReadings) {
      const Outcome o = MergeFiles(dir.At("ONE.IND"), dir.At("TWO.IND"), reading);
      EXPECT_TRUE(o == in_step) << "reading " << static_cast<int>(reading) << ": " << o.told.size()
                                << " told, " << o.output.size() << " bytes, error " << o.error
                                << " " << o.error_path;
    }
  }
}

// The cases above hold the big merges: check that they combine and cross many batches.
TEST(MergeReading, TheBigCaseCombinesEntries) {
  const test::TempDir dir;
  dir.Write("ONE.IND", Header() + Records(6000, 2, 0, 1));
  dir.Write("TWO.IND", Header() + Records(6000, 3, 0, 2));
  const Outcome o = MergeFiles(dir.At("ONE.IND"), dir.At("TWO.IND"), MergeReading::kAhead);
  EXPECT_EQ(o.counts.Read1, 3000u);
  EXPECT_EQ(o.counts.Read2, 2000u);
  EXPECT_EQ(o.counts.Combined(), 1000u);
  EXPECT_EQ(o.counts.Written, 4000u);
}

// A screen that leaves for the menu throws from the progress while the threads read ahead: the
// merge ends at once with that, the threads stopped and the files still open where they are.
TEST(MergeReading, ProgressThatThrowsStopsTheReadingThreads) {
  struct Leave {};
  struct Leaving : RunProgress {
    int polls = 0;
    int leave_at = 0;
    bool from_counted = false;
    void Poll() override {
      if (!from_counted && ++polls == leave_at) throw Leave{};
    }
    void Counted(const RunCounts&) override {
      if (from_counted && ++polls == leave_at) throw Leave{};
    }
  };
  const test::TempDir dir;
  dir.Write("ONE.IND", Header() + Records(20000, 2, 0, 1));
  dir.Write("TWO.IND", Header() + Records(20000, 3, 0, 2));
  for (const int leave_at : {1, 2, 777, 9000, 23000}) {
    for (const bool from_counted : {false, true}) {
      SCOPED_TRACE(std::to_string(leave_at) + (from_counted ? " counted" : " poll"));
      ByteReader in1 = OpenFile(dir.At("ONE.IND"));
      ByteReader in2 = OpenFile(dir.At("TWO.IND"));
      StringSink out;
      FoldTable table = BuildFoldTable();
      Leaving leaving;
      leaving.leave_at = leave_at;
      leaving.from_counted = from_counted;
      EXPECT_THROW(MergeIndexFiles(in1, in2, out, table, leaving, MergeReading::kAhead), Leave);
      EXPECT_EQ(leaving.polls, leave_at);
      // The readers came back to their owners: still readable, not past their ends.
      EXPECT_FALSE(in1.AtEnd() && in2.AtEnd());
      in1.Close();
      in2.Close();
    }
  }
}

// A pipe (read in step: nothing is read before the merge needs it) merges as a file does.
TEST(MergeReading, APipeMergesAsAFileDoes) {
  const test::TempDir dir;
  const std::string one = Header() + Records(3000, 2, 0, 1);
  const std::string two = Header() + Records(3000, 3, 0, 2);
  dir.Write("ONE.IND", one);
  dir.Write("TWO.IND", two);
  ASSERT_EQ(::mkfifo(dir.At("PIPE").c_str(), 0600), 0);
  std::thread writer([&] {
    const int fd = ::open(dir.At("PIPE").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    for (std::size_t at = 0; at < two.size();) {
      const ssize_t n = ::write(fd, two.data() + at, std::min<std::size_t>(4096, two.size() - at));
      ASSERT_GT(n, 0);
      at += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  ByteReader pipe = OpenFile(dir.At("PIPE"));
  ByteReader file = OpenFile(dir.At("ONE.IND"));
  const test::FixedMergeClock clock;
  StringSink out;
  FoldTable table = BuildFoldTable();
  const MergeFilesResult r = MergeIndexFiles(file, pipe, out, table);
  writer.join();
  EXPECT_TRUE(r.Merged);
  const Outcome from_files = MergeFiles(dir.At("ONE.IND"), dir.At("TWO.IND"), MergeReading::kAhead);
  EXPECT_EQ(out.text, from_files.output);
  EXPECT_EQ(r.Counts.Written, from_files.counts.Written);
}

}  // namespace
}  // namespace vx
