// The split of the fixture files under each kind of cut: which records each part holds, its
// header, and the summary; the parts' limit, files out of order and the header checks.
#include "split/split_index.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/clock.h"
#include "files/failure.h"

namespace vx {
namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a file after its twelve header lines, each with its CR LF.
std::vector<std::string> RecordLines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (int n = 0; at < file.size(); ++n) {
    const std::size_t end = file.find("\r\n", at) + 2;
    if (n >= 12) lines.push_back(file.substr(at, end - at));
    at = end;
  }
  return lines;
}

// Parts kept in memory, checking that they are opened and closed in turn.
class MemoryParts : public PartOutputs {
 public:
  ByteSink& Open(int number) override {
    EXPECT_FALSE(open_) << "part " << number << " opened before the last one was closed";
    EXPECT_EQ(number, static_cast<int>(parts.size()) + 1);
    open_ = true;
    return parts.emplace_back();
  }
  void Close(int number) override {
    EXPECT_TRUE(open_);
    EXPECT_EQ(number, static_cast<int>(parts.size()));
    open_ = false;
  }
  bool open() const { return open_; }
  std::deque<StringSink> parts;

 private:
  bool open_ = false;
};

class SplitIndexTest : public ::testing::Test {
 protected:
  SplitIndexTest() { SetClockForTests(&clock_); }
  ~SplitIndexTest() override { SetClockForTests(nullptr); }

  SplitCounts Split(const std::string& file, const SplitRule& rule) {
    ByteReader in = ByteReader::FromString(file);
    FoldTable table = BuildFoldTable();
    return SplitIndexFile(in, rule, table, outputs);
  }

  const DateTime clock_{1994, 3, 15, 10, 20, 30};  // the date of the expected headers
  MemoryParts outputs;
};

SplitRule ByRecords(std::uint64_t n) {
  SplitRule rule;
  rule.MaxRecords = n;
  return rule;
}

SplitRule ByLetters(const std::string& letters) {
  SplitRule rule;
  rule.How = SplitRule::Cut::kLetters;
  rule.Letters = letters;
  return rule;
}

struct PartCase {
  const char* what;
  const char* file;  // NAMES (Names/Subjects) or MERGED
  SplitRule rule;
  std::vector<std::size_t> starts;  // the index of each part's first record in the file
  std::vector<int> oversized;       // the parts that hold one subject of more than MaxRecords
};

TEST_F(SplitIndexTest, EachPartHoldsTheRecordsOfItsRangeUnderTheInputsHeader) {
  const PartCase cases[] = {
      // Names then subjects, each cut at H and P; 19th century sorts before every name.
      {"letters HP", "NAMES", ByLetters("HP"), {0, 6, 11, 14, 18, 23}, {}},
      // The names and the subjects apart.
      {"no letters", "NAMES", ByLetters(""), {0, 14}, {}},
      // A cut at A gives what sorts before the letters a part of its own.
      {"letters A", "NAMES", ByLetters("A"), {0, 1, 14}, {}},
      {"letters Z", "NAMES", ByLetters("Z"), {0, 13, 14, 24}, {}},
      {"letters M, one alphabet", "MERGED", ByLetters("M"), {0, 10}, {}},
      // Brown's three records do not fit after two; hedges' four have a part of their own.
      {"3 records", "NAMES", ByRecords(3), {0, 2, 5, 8, 11, 14, 17, 18, 22}, {8}},
      // O'Brien and OBrien have equal keys: no cut between them, though their subjects differ.
      {"1 record", "MERGED", ByRecords(1), {0, 1, 2, 4, 6, 7, 8, 10, 12, 13, 14}, {3, 4, 7, 8}},
      {"100 records", "NAMES", ByRecords(100), {0}, {}},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    outputs.parts.clear();
    const std::string file = ReadFixture(std::string(c.file) + ".IND");
    const std::string header = ReadFixture(std::string(c.file) + ".HDR");
    const std::vector<std::string> lines = RecordLines(file);
    const SplitCounts counts = Split(file, c.rule);

    EXPECT_FALSE(outputs.open());
    ASSERT_EQ(outputs.parts.size(), c.starts.size());
    // No more than the command makes room for before it begins.
    ByteReader again = ByteReader::FromString(file);
    const int most = MostParts(c.rule, ReadSplitHeader(again).SortParameters, file.size());
    EXPECT_LE(static_cast<int>(c.starts.size()), most);
    ASSERT_EQ(counts.Parts.size(), c.starts.size());
    EXPECT_EQ(counts.Read1, lines.size());
    EXPECT_EQ(counts.Written, lines.size());
    for (std::size_t p = 0; p < c.starts.size(); ++p) {
      const std::size_t end = p + 1 < c.starts.size() ? c.starts[p + 1] : lines.size();
      std::string expected = header;
      for (std::size_t i = c.starts[p]; i < end; ++i) expected += lines[i];
      EXPECT_EQ(outputs.parts[p].text, expected) << "part " << p + 1;

      const PartSummary& s = counts.Parts[p];
      EXPECT_EQ(s.Number, static_cast<int>(p) + 1);
      EXPECT_EQ(s.Records, end - c.starts[p]) << "part " << p + 1;
      EXPECT_EQ("\"" + s.FirstSubject + "\"",
                lines[c.starts[p]].substr(0, s.FirstSubject.size() + 2));
      EXPECT_EQ("\"" + s.LastSubject + "\"", lines[end - 1].substr(0, s.LastSubject.size() + 2));
      const bool oversized = std::find(c.oversized.begin(), c.oversized.end(),
                                       static_cast<int>(p) + 1) != c.oversized.end();
      EXPECT_EQ(s.Oversized, oversized) << "part " << p + 1;
    }
  }
}

TEST_F(SplitIndexTest, TheSummaryNamesTheFirstAndLastSubjectOfEachPart) {
  const SplitCounts counts = Split(ReadFixture("NAMES.IND"), ByLetters("HP"));
  std::vector<std::string> seen;
  for (const PartSummary& s : counts.Parts) seen.push_back(s.FirstSubject + " / " + s.LastSubject);
  EXPECT_EQ(seen, (std::vector<std::string>{"19th century / Gray, Gus", "Hall, Hugh / Oak, Lee",
                                            "Page, Max / Zola, Emile", "apples / gardens",
                                            "hedges / owls", "paths / zinnias"}));
}

// A sorted header with no records after it, and records given as lines.
std::string MergedFile(const std::vector<std::string>& subjects) {
  std::string file = ReadFixture("MERGED.HDR");
  for (const std::string& s : subjects) file += "\"" + s + "\",\"\",\"1\"\r\n";
  return file;
}

TEST_F(SplitIndexTest, AFileWithoutRecordsGivesNoPart) {
  const SplitCounts counts = Split(MergedFile({}), ByRecords(10));
  EXPECT_TRUE(counts.Parts.empty());
  EXPECT_TRUE(outputs.parts.empty());
}

TEST_F(SplitIndexTest, NinetyNinePartsAreWrittenAndAHundredthIsRefused) {
  std::vector<std::string> subjects;
  for (int i = 0; i < 100; ++i) subjects.push_back("s" + std::to_string(1000 + i));
  std::vector<std::string> fewer(subjects.begin(), subjects.end() - 1);
  EXPECT_EQ(Split(MergedFile(fewer), ByRecords(1)).Parts.size(), 99u);

  outputs.parts.clear();
  try {
    Split(MergedFile(subjects), ByRecords(1));
    ADD_FAILURE() << "a hundredth part was begun";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, kErrorTooManyParts);
  }
  // Refused before it was opened: the 99 before it are the caller's to remove.
  EXPECT_EQ(outputs.parts.size(), 99u);
  EXPECT_FALSE(outputs.open());
}

TEST_F(SplitIndexTest, NoPartBeginsWhereTheKeysDoNotRise) {
  // "a" is out of order under a Sorted header: a part beginning there would not merge back in the
  // file's order, so it stays with the "b" before it.
  const SplitCounts counts = Split(MergedFile({"b", "a", "c"}), ByRecords(1));
  ASSERT_EQ(counts.Parts.size(), 2u);
  EXPECT_EQ(counts.Parts[0].Records, 2u);
  EXPECT_EQ(counts.Parts[1].FirstSubject, "c");
}

TEST_F(SplitIndexTest, UnsortedAndBadFilesAreRefusedAsOptionNineRefusesThem) {
  const std::string good = ReadFixture("MERGED.IND");
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string f = good;
    f.replace(f.find(from), from.size(), to);
    return f;
  };
  const struct {
    std::string file;
    int code;
  } cases[] = {
      {replaced("\"Sorted\"", "\"Unsorted\""), 212},
      {replaced("\"Sorted\"", "\"Empty\""), 212},
      {replaced("*** FILE HEADER", "*** FILE HEAD"), 210},
      {replaced("Date, time, status:", "*** USER'S DATA FOLLOWS BELOW ***"), 211},
  };
  for (const auto& c : cases) {
    try {
      Split(c.file, ByRecords(5));
      ADD_FAILURE() << "not refused: " << c.code;
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, c.code);
    }
    EXPECT_TRUE(outputs.parts.empty()) << c.code;
  }
}

}  // namespace
}  // namespace vx
