#include "merge/merge_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure.h"
#include "merge/merge_fixture.h"

namespace vx {
namespace {

using test::IndexHeader;
using test::kLetterSort;

struct Merged {
  MergeFilesResult result;
  std::string output;
};

Merged MergeTexts(const std::string& one, const std::string& two) {
  ByteReader in1 = ByteReader::FromString(one);
  ByteReader in2 = ByteReader::FromString(two);
  StringSink out;
  FoldTable table = BuildFoldTable();
  Merged m{MergeIndexFiles(in1, in2, out, table), {}};
  m.output = out.text;
  return m;
}

TEST(MergeIndexFiles, AFileWithoutRecordsIsReadPastItsEnd) {
  const std::string header = IndexHeader("Sorted", kLetterSort, "\"\"");
  const std::string some = header + "\"apple\",\"\",\"3\"\r\n";
  for (const auto& [one, two] : {std::pair{header, some}, std::pair{some, header}}) {
    try {
      MergeTexts(one, two);
      ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, 62);
    }
  }
  // With no record in either file there is nothing to read: the merged file is a header alone.
  const Merged both = MergeTexts(header, header);
  EXPECT_TRUE(both.result.Merged);
  EXPECT_EQ(both.result.Counts.Written, 0u);
  EXPECT_EQ(both.output.find("*** USER'S DATA FOLLOWS BELOW ***\r\n"), both.output.size() - 35);
}

// The merge screen shows each count as it goes up: a record read is counted before it is read, a
// record written before it is written; the bytes read come with each count.
TEST(MergeIndexFiles, TellsEachCountAsItGoesUp) {
  struct Trace : RunProgress {
    void Counted(const RunCounts& c) override {
      counts.push_back(std::to_string(c.Read1) + "/" + std::to_string(c.Read2) + "/" +
                       std::to_string(c.Written));
      bytes.push_back(c.BytesRead);
    }
    std::vector<std::string> counts;  // read from 1 / read from 2 / written
    std::vector<std::uint64_t> bytes;
  } trace;
  const std::string header = IndexHeader("Sorted", kLetterSort, "\"\"");
  const std::string one = header + "\"apple\",\"\",\"1\"\r\n\"pear\",\"\",\"2\"\r\n";
  const std::string two =
      header + "\"banana\",\"\",\"3\"\r\n\"pear\",\"\",\"4\"\r\n\"plum\",\"\",\"5\"\r\n";
  ByteReader in1 = ByteReader::FromString(one);
  ByteReader in2 = ByteReader::FromString(two);
  StringSink out;
  FoldTable table = BuildFoldTable();
  const MergeFilesResult result = MergeIndexFiles(in1, in2, out, table, trace);
  // apple and banana read, apple written; pear read, banana written; pear read, the two pears
  // written as one; plum read and written.
  EXPECT_EQ(trace.counts, (std::vector<std::string>{"1/0/0", "1/1/0", "1/1/1", "2/1/1", "2/1/2",
                                                    "2/2/2", "2/2/3", "2/3/3", "2/3/4"}));
  EXPECT_EQ(result.Counts.Combined(), 1u);
  ASSERT_EQ(trace.bytes.size(), 9u);
  EXPECT_EQ(trace.bytes.front(), 2 * header.size())
      << "the first record was read before it was told";
  EXPECT_EQ(trace.bytes.back(), one.size() + two.size());
}

TEST(MergeIndexFiles, TooManyCitationsOnOneEntryStopTheMerge) {
  const std::string header = IndexHeader("Sorted", kLetterSort, "\"\"");
  std::string first, second;
  for (int i = 1; i <= 600; ++i) first += (i > 1 ? ", " : "") + std::to_string(2 * i);
  for (int i = 1; i <= 401; ++i) second += (i > 1 ? ", " : "") + std::to_string(2 * i + 1);
  const std::string one = header + "\"apple\",\"\",\"1\"\r\n\"pear\",\"\",\"" + first + "\"\r\n";
  const std::string two = header + "\"pear\",\"\",\"" + second + "\"\r\n\"plum\",\"\",\"4\"\r\n";
  ByteReader in1 = ByteReader::FromString(one);
  ByteReader in2 = ByteReader::FromString(two);
  StringSink out;
  FoldTable table = BuildFoldTable();
  try {
    MergeIndexFiles(in1, in2, out, table);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 219);
  }
  // What was merged before the entry stays; the entry itself is not written.
  EXPECT_NE(out.text.find("\"apple\",\"\",\"1\"\r\n"), std::string::npos);
  EXPECT_EQ(out.text.find("pear"), std::string::npos);
}

}  // namespace
}  // namespace vx
