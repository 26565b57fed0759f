// The sort of two sorted files' records, the first file's before the second's and each in any
// order, gives the records the merge of the two files gives: the same order, the same entries
// combined, the same citations joined and flagged. On the merge's fixture pairs and on generated
// files of both kinds of sort, letter and word by word, Mac and Mc floating and sinking; with the
// runs forced small, so that many runs go through work files and the k-way merge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/clock.h"
#include "index_generator.h"
#include "merge/merge_files.h"
#include "sort/sort_fixture.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

const char* const kPairs[] = {"INTER", "COMB", "EQKEY", "RUNOUT", "HAND"};

std::string MergeFixture(const std::string& name) {
  return ReadFile(std::string(VX_TESTS) + "/merge/fixtures/" + name);
}

// The merge of two index files in memory.
std::string Merge(const std::string& one, const std::string& two, MergeCounts* counts = nullptr) {
  ByteReader in1 = ByteReader::FromString(one);
  ByteReader in2 = ByteReader::FromString(two);
  StringSink out;
  FoldTable table = BuildFoldTable();
  const MergeFilesResult result = MergeIndexFiles(in1, in2, out, table);
  EXPECT_TRUE(result.Merged);
  if (counts) *counts = result.Counts;
  return out.text;
}

// The ways the runs are made: all in memory, a record or so a run with one thread, small runs
// with threads that read and sort beside the caller.
struct RunShape {
  const char* name;
  std::size_t memory;
  unsigned workers;
};
const RunShape kShapes[] = {
    {"in memory", std::size_t{64} << 20, 0},
    {"in memory, threads", std::size_t{64} << 20, 3},
    {"tiny runs", 64, 0},
};

class SortMatchesMerge : public ::testing::Test {
 protected:
  SortOptions Options(const RunShape& shape) const {
    SortOptions o;
    o.MemoryLimit = shape.memory;
    o.Workers = shape.workers;
    o.WorkDirectory = work.path();
    return o;
  }
  // Nothing of the runs is left in the work directory.
  void ExpectNoWorkFiles() const { EXPECT_TRUE(fs::is_empty(work.path())); }

  TempDir work;
};

TEST_F(SortMatchesMerge, OnTheFixturePairs) {
  for (const char* stem : kPairs) {
    const std::string one = MergeFixture(std::string(stem) + "1.IND");
    const std::string two = MergeFixture(std::string(stem) + "2.IND");
    const std::vector<std::string> expected = RecordsOf(MergeFixture(std::string(stem) + ".EXP"));
    for (unsigned seed = 1; seed <= 4; ++seed) {
      // The records of file 1, then those of file 2, each shuffled, under file 1's header marked
      // unsorted.
      const std::string input = WithStatus(HeaderOf(one), "Unsorted") +
                                Joined(Shuffled(RecordsOf(one), seed)) +
                                Joined(Shuffled(RecordsOf(two), seed + 100));
      for (const RunShape& shape : kShapes) {
        SCOPED_TRACE(std::string(stem) + ", seed " + std::to_string(seed) + ", " + shape.name);
        const Sorted s = SortText(input, Options(shape));
        EXPECT_EQ(RecordsOf(s.output), expected);
      }
    }
  }
  ExpectNoWorkFiles();
}

// A citation that begins with a decimal point has no number: its text decides its place, in the
// merge and in the sort alike.
TEST_F(SortMatchesMerge, ACitationBeginningWithADecimalPointIsText) {
  const std::string header = HeaderOf(MergeFixture("COMB1.IND"));
  const struct {
    const char *first, *second, *expected;
  } cases[] = {
      {".5", "+3", "+3, .5"},
      {"+3", ".5", "+3, .5"},
      {"-3", "-.5", "-.5, -3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " with " + c.second);
    const std::string one = header + "\"x\",\"\",\"" + c.first + "\"\r\n";
    const std::string two = header + "\"x\",\"\",\"" + c.second + "\"\r\n";
    const std::vector<std::string> expected = {"\"x\",\"\",\"" + std::string(c.expected) +
                                               "\"\r\n"};
    EXPECT_EQ(RecordsOf(Merge(one, two)), expected);
    const std::string input =
        WithStatus(header, "Unsorted") + RecordsOf(one)[0] + RecordsOf(two)[0];
    for (const RunShape& shape : kShapes)
      EXPECT_EQ(RecordsOf(SortText(input, Options(shape)).output), expected) << shape.name;
  }
}

// Two generated files of one set of parameters: every 2nd and every 3rd entry of one index, so
// that every 6th entry stands in both and is combined (its two citation lists are the same, so
// the combined record is a flagged problem case).
TEST_F(SortMatchesMerge, OnGeneratedFilesOfEveryKindOfSort) {
  struct Kind {
    const char* name;
    SortParameters parameters;
  } kinds[] = {
      {"merged, letter, float", {1, 1, 1, 1}}, {"merged, letter, sink", {1, 1, 2, 1}},
      {"merged, word, float", {1, 2, 1, 1}},   {"merged, word, sink", {1, 2, 2, 2}},
      {"names, letter, float", {2, 1, 1, 1}},  {"names, letter, sink", {2, 1, 2, 2}},
      {"names, word, float", {2, 2, 1, 2}},    {"names, word, sink", {2, 2, 2, 1}},
  };
  const TempDir files;
  for (const Kind& kind : kinds) {
    bench::GeneratorOptions g;
    g.records = 1500;
    g.seed = 11;
    g.parameters = kind.parameters;
    g.every = 2;
    bench::WriteSortedIndex(files.At("A.IND"), g);
    g.every = 3;
    bench::WriteSortedIndex(files.At("B.IND"), g);
    const std::string one = ReadFile(files.At("A.IND"));
    const std::string two = ReadFile(files.At("B.IND"));
    MergeCounts merged_counts;
    const std::vector<std::string> expected = RecordsOf(Merge(one, two, &merged_counts));
    ASSERT_GT(merged_counts.Combined(), 100u) << kind.name << ": the files share too few entries";
    const std::string input = WithStatus(HeaderOf(one), "Unsorted") +
                              Joined(Shuffled(RecordsOf(one), 5)) +
                              Joined(Shuffled(RecordsOf(two), 6));
    for (const RunShape& shape : {kShapes[0], RunShape{"runs of 4K", 4096, 0}}) {
      SCOPED_TRACE(std::string(kind.name) + ", " + shape.name);
      const Sorted s = SortText(input, Options(shape));
      EXPECT_EQ(RecordsOf(s.output), expected);
      EXPECT_EQ(s.counts.Combined(), merged_counts.Combined());
      EXPECT_EQ(s.counts.Problems, merged_counts.Problems);
      if (shape.memory == 4096) {
        EXPECT_GT(s.counts.Runs, 50u);
      }
    }
  }
  ExpectNoWorkFiles();
}

// Files large enough for several runs sorted in pieces on threads, more run files than are merged
// at once, and the pieces of the last run merged with them.
TEST_F(SortMatchesMerge, OnLargerGeneratedFilesInPiecesOnThreads) {
  const TempDir files;
  for (const SortParameters parameters : {SortParameters{1, 1, 1, 1}, SortParameters{2, 2, 2, 2}}) {
    bench::GeneratorOptions g;
    g.records = 20000;
    g.seed = 12;
    g.parameters = parameters;
    g.every = 2;
    bench::WriteSortedIndex(files.At("A.IND"), g);
    g.every = 3;
    bench::WriteSortedIndex(files.At("B.IND"), g);
    const std::string one = ReadFile(files.At("A.IND"));
    const std::string two = ReadFile(files.At("B.IND"));
    const std::vector<std::string> expected = RecordsOf(Merge(one, two));
    const std::string input = WithStatus(HeaderOf(one), "Unsorted") +
                              Joined(Shuffled(RecordsOf(one), 8)) +
                              Joined(Shuffled(RecordsOf(two), 9));
    const Sorted s = SortText(input, Options({"pieces", std::size_t{2600} << 10, 3}));
    EXPECT_EQ(RecordsOf(s.output), expected);
    EXPECT_GE(s.counts.Runs, 3u);
  }
  ExpectNoWorkFiles();
}

}  // namespace
}  // namespace vx::test
