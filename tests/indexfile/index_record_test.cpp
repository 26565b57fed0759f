// Record lines: written and read back, the reading rule for lines the package never writes, the
// errors of lines that cannot be records, and the problem flag.
#include "indexfile/index_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure.h"

namespace vx {

// Shown in failure messages.
std::ostream& operator<<(std::ostream& os, const IndexRecord& r) {
  return os << "[" << r.Subject << "][" << r.Subheading << "][" << r.Citations << "]";
}

namespace {

std::vector<IndexRecord> ReadAll(const std::string& text) {
  ByteReader in = ByteReader::FromString(text);
  std::vector<IndexRecord> records;
  while (!AtEndOfRecords(in)) {
    IndexRecord r;
    ReadIndexRecord(in, r);
    records.push_back(r);
  }
  return records;
}

int ReadError(const std::string& text) {
  try {
    ReadAll(text);
  } catch (const Failure& f) {
    return f.code;
  }
  return 0;
}

TEST(IndexRecordTest, WritesThreeQuotedFieldsAndCrLf) {
  StringSink sink;
  WriteIndexRecord(sink, {"Smith, John", "", "12, 14"});
  WriteIndexRecord(sink, {"", "", ""});
  EXPECT_EQ(sink.text, "\"Smith, John\",\"\",\"12, 14\"\r\n\"\",\"\",\"\"\r\n");
}

TEST(IndexRecordTest, ReadsBackEveryRecordItWrites) {
  const std::vector<IndexRecord> records = {
      {"Smith, John", "", "12, 14"},
      {"  padded  ", " ", "  "},
      {"St.{Saint} Louis", "i<Hamlet>i", "### 3$4, 5{v}, see also Paris"},
      {"\x80\xe1\xfe", "back\\slash", "000"},
      {",", ",,", ",,,"},
      {"", "", ""},
      {std::string(kMaxFieldLength, 'x'), std::string(kMaxFieldLength, ' '), "1"},
  };
  StringSink sink;
  for (const IndexRecord& r : records) WriteIndexRecord(sink, r);
  EXPECT_EQ(ReadAll(sink.text), records);
}

TEST(IndexRecordTest, ReadsLinesEndedByLfOrCrAlone) {
  const std::vector<IndexRecord> expected = {
      {"a", "", "1"}, {"b", "x", "2"}, {"c", "", "3"}, {"d", "", "4"}};
  EXPECT_EQ(ReadAll("\"a\",\"\",\"1\"\n\"b\",\"x\",\"2\"\n\"c\",\"\",\"3\"\n\"d\",\"\",\"4\"\n"),
            expected);
  EXPECT_EQ(ReadAll("\"a\",\"\",\"1\"\r\"b\",\"x\",\"2\"\r\n\"c\",\"\",\"3\"\n\"d\",\"\",\"4\""),
            expected);
}

struct LineCase {
  std::string line;
  IndexRecord record;
};

TEST(IndexRecordTest, ReadsLinesThePackageNeverWrites) {
  const LineCase cases[] = {
      // Items without quotes run to the comma; blanks at their ends go.
      {"abc, def , ghi", {"abc", "def", "ghi"}},
      // Blanks outside quotes go, those inside stay.
      {"  \"a\" , \" b\" ,  \"c \"  ", {"a", " b", "c "}},
      // Text next to a quoted part is kept, without the quotes.
      {"\"a\"x,\"b\",\"c\"", {"ax", "b", "c"}},
      {"x \"a, b\" y,\"\",\"\"", {"x a, b y", "", ""}},
      {"\"a \"\"b\",\"\",\"\"", {"a b", "", ""}},
      // Fewer than three items: the rest are empty.
      {"\"only\"", {"only", "", ""}},
      {"\"a\",\"b\"", {"a", "b", ""}},
      {",,", {"", "", ""}},
      // The third item runs to the end of the line.
      {"\"a\",\"b\",\"1\",\"2\"", {"a", "b", "1,2"}},
      {"\"a\",\"b\",1, 2 ", {"a", "b", "1, 2"}},
  };
  for (const LineCase& c : cases) {
    const std::vector<IndexRecord> got = ReadAll(c.line + "\r\n\"next\",\"\",\"9\"\r\n");
    ASSERT_EQ(got.size(), 2u) << c.line;
    EXPECT_EQ(got[0], c.record) << c.line;
    EXPECT_EQ(got[1], (IndexRecord{"next", "", "9"})) << c.line;
  }
}

TEST(IndexRecordTest, SkipsBlankLinesBetweenAndAfterRecords) {
  EXPECT_EQ(ReadAll("\r\n  \r\n\"a\",\"\",\"1\"\r\n\r\n\n   \n\"b\",\"\",\"2\"\r\n\r\n  "),
            (std::vector<IndexRecord>{{"a", "", "1"}, {"b", "", "2"}}));
  EXPECT_TRUE(ReadAll("\r\n \r\n").empty());
}

TEST(IndexRecordTest, ReadingPastTheLastRecordIsError62) {
  ByteReader in = ByteReader::FromString("\"a\",\"\",\"1\"\r\n\r\n");
  IndexRecord r;
  ReadIndexRecord(in, r);
  EXPECT_TRUE(AtEndOfRecords(in));
  try {
    ReadIndexRecord(in, r);
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 62);
  }
}

TEST(IndexRecordTest, RefusesLinesThatCannotBeRecords) {
  const std::pair<std::string, int> cases[] = {
      {"\"a\",\"b\",\"c", kErrorOpenQuote},
      {"\"a\",\"b,\"c\"\r\n\"d\",\"\",\"\"\r\n", kErrorOpenQuote},
      {"\"a\r\",\"\",\"\"\r\n", kErrorOpenQuote},
      {std::string("\"a\0b\",\"\",\"\"\r\n", 12), kErrorNulInRecord},
      {std::string("a,b,\0", 5), kErrorNulInRecord},
      {"\"" + std::string(kMaxFieldLength + 1, 'x') + "\",\"\",\"\"\r\n", kErrorFieldTooLong},
      {"\"\",\"\"," + std::string(kMaxFieldLength + 1, 'x') + "\r\n", kErrorFieldTooLong},
      {"a" + std::string(kMaxFieldLength, ' ') + "b,,\r\n", kErrorFieldTooLong},
      {std::string(kMaxFieldLength, 'x') + " \"\",,\r\n", kErrorFieldTooLong},
      {"\"a\",\"b\",\"c\"\r\n\"d", kErrorOpenQuote},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(ReadError(text), code) << text.substr(0, 40);
  // Blanks that end an item are dropped however many there are.
  EXPECT_EQ(ReadAll("\"a\"" + std::string(kMaxFieldLength * 2, ' ') + ",\"b\",\"\""),
            (std::vector<IndexRecord>{{"a", "b", ""}}));
}

TEST(IndexRecordTest, CtrlZThatEndsTheFileIsNoRecord) {
  const std::string z(1, kCtrlZ);
  const std::vector<IndexRecord> one = {{"a", "", "1"}};
  const LineCase ordinary{z + "\"b\",\"\",\"2\"", {z + "b", "", "2"}};
  const std::pair<std::string, std::vector<IndexRecord>> cases[] = {
      {"\"a\",\"\",\"1\"\r\n" + z, one},
      {"\"a\",\"\",\"1\"" + z, one},
      {"\"a\",\"\",\"1\"\r\n" + z + "\r\n\r\n", one},
      {"\"a\",\"\",\"1\"\r\n" + ordinary.line + "\r\n", {one[0], ordinary.record}},
  };
  for (const auto& [text, records] : cases) EXPECT_EQ(ReadAll(text), records) << text;
}

TEST(IndexRecordTest, LinesThatNeverEndStopAtTheLimit) {
  // A line of blanks, of empty quoted parts or of one endless item: each would be read to the
  // end of the data however long it is; past kMaxRecordLine bytes it is refused.
  const std::size_t n = 3 * kMaxRecordLine;
  const std::string cases[] = {
      std::string(n, ' '),
      "\"a\"" + std::string(n, ' '),
      [n] {
        std::string quotes;
        while (quotes.size() < n) quotes += "\"\"";
        return quotes;
      }(),
      "\"a\",\"b\",\"\"" + std::string(n, ','),
  };
  for (const std::string& line : cases) {
    ByteReader in =
        ByteReader::FromString("\"x\",\"\",\"1\"\r\n" + line + "\r\n\"y\",\"\",\"2\"\r\n");
    IndexRecord r;
    ReadIndexRecord(in, r);
    EXPECT_FALSE(AtEndOfRecords(in)) << line.substr(0, 8);
    try {
      ReadIndexRecord(in, r);
      ADD_FAILURE() << "read: " << line.substr(0, 8);
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, kErrorFieldTooLong) << line.substr(0, 8);
    }
  }
  // A byte 0 before the limit is still what is reported.
  EXPECT_EQ(ReadError(std::string("\"a\0", 3) + std::string(n, ' ')), kErrorNulInRecord);
}

TEST(IndexRecordTest, RefusesToWriteFieldsThatWouldNotReadBack) {
  const std::pair<IndexRecord, int> cases[] = {
      {{"a\"b", "", ""}, kErrorUnwritableField},
      {{"a", "b\r", ""}, kErrorUnwritableField},
      {{"a", "", "1\n"}, kErrorUnwritableField},
      {{std::string("a\0", 2), "", ""}, kErrorNulInRecord},
      {{"a", "", std::string(kMaxFieldLength + 1, '1')}, kErrorFieldTooLong},
  };
  for (const auto& [record, code] : cases) {
    StringSink sink;
    try {
      WriteIndexRecord(sink, record);
      ADD_FAILURE() << "written: " << record;
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, code) << record;
    }
    EXPECT_EQ(sink.text, "") << record;
  }
}

TEST(ProblemFlagTest, IsProblemCaseWantsTheFlagAndABlank) {
  const std::pair<const char*, bool> cases[] = {
      {"### 12, 14", true}, {"### ", true},   {"###12", false}, {"###", false},
      {" ### 12", false},   {"## 12", false}, {"", false},      {"12 ### 14", false},
  };
  for (const auto& [text, flagged] : cases) EXPECT_EQ(IsProblemCase(text), flagged) << text;
}

TEST(ProblemFlagTest, ClearProblemFlagRemovesFlagsAndBlanksBeforeCommas) {
  const std::pair<const char*, const char*> cases[] = {
      // The blank after a leading flag stays; the blank before a comma goes.
      {"### 12 , 14", " 12, 14"},
      {"12###, 14", "12, 14"},
      {"12, 1###4", "12, 14"},
      {"####5", "#5"},
      // Only one blank before a comma goes: the scan goes on after the comma it inserted.
      {"12 ### , 14", "12 , 14"},
      {"a ,b ,c", "a,b,c"},
      {"12, 14", "12, 14"},
      {"", ""},
  };
  for (const auto& [text, cleared] : cases) EXPECT_EQ(ClearProblemFlag(text), cleared) << text;
}

}  // namespace
}  // namespace vx
