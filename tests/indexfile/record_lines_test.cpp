#include <gtest/gtest.h>

#include <string>

#include "indexfile/index_record.h"

namespace vx {
namespace {

// Every line end kind, blank lines and blanks before a record: the lines counted are the lines
// passed, and the reader stands where AtEndOfRecords leaves it.
TEST(AtEndOfRecordsCountingLines, CountsTheLinesItSkipsLikeAtEndOfRecords) {
  struct Case {
    const char* what;
    std::string text;
    std::uint64_t lines;
    bool at_end;
  };
  const Case cases[] = {
      {"a record at once", "\"a\",\"\",\"1\"\r\n", 0, false},
      {"an empty line in CR LF", "\r\n\"a\"", 1, false},
      {"empty lines in LF, CR and CR LF", "\n\r\r\n\"a\"", 3, false},
      {"a line of blanks", "   \r\n  \"a\"", 1, false},
      {"CR CR LF is two lines", "\r\r\n\"a\"", 2, false},
      {"only line ends left", "\r\n\n", 2, true},
      {"a lone CR at the end", "\r", 1, true},
      {"nothing left", "", 0, true},
  };
  for (const Case& c : cases) {
    ByteReader counted = ByteReader::FromString(c.text);
    ByteReader plain = ByteReader::FromString(c.text);
    std::uint64_t line = 12;
    EXPECT_EQ(AtEndOfRecordsCountingLines(counted, line), c.at_end) << c.what;
    EXPECT_EQ(line, 12 + c.lines) << c.what;
    EXPECT_EQ(AtEndOfRecords(plain), c.at_end) << c.what;
    EXPECT_EQ(counted.Offset(), plain.Offset()) << c.what;
  }
}

// Read record by record, each record's line is the count plus one.
TEST(AtEndOfRecordsCountingLines, GivesEachRecordItsLine) {
  ByteReader in = ByteReader::FromString(
      "\"a\",\"\",\"1\"\r\n\r\n\"b\",\"\",\"2\"\n\n\n\"c\",\"\",\"3\"\r\"d\",\"\",\"4\"");
  std::uint64_t line = 0;
  std::string seen;
  IndexRecord r;
  while (!AtEndOfRecordsCountingLines(in, line)) {
    ReadIndexRecord(in, r);
    ++line;
    seen += r.Subject + std::to_string(line) + " ";
  }
  EXPECT_EQ(seen, "a1 b3 c6 d7 ");
}

}  // namespace
}  // namespace vx
