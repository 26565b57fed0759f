// The title line of the print file: the column at which "INDEX" starts.
#include <gtest/gtest.h>

#include "format/print_file_writer.h"

#include <string>
#include <vector>

#include "indexfile/sort_key.h"

namespace vx {
namespace {

TEST(TitleColumn, CentredOverTheLineWithAHalfGoingToTheEvenNeighbour) {
  struct Case {
    int chars_per_line;
    int column;
  };
  // (CharsPerLine - 5) / 2 + 6: 30 gives 18.5, 72 gives 39.5.
  const Case cases[] = {{30, 18}, {31, 19}, {32, 20}, {65, 36}, {72, 40}, {kUnlimitedWidth, 39}};
  for (const auto& c : cases)
    EXPECT_EQ(TitleColumn(c.chars_per_line), c.column) << c.chars_per_line;
}

// The format run's screen shows each record's number once the record is laid out; the progress bar
// follows the bytes read.
TEST(WritePrintFileBody, TellsEachRecordOnceItIsLaidOut) {
  const std::string records =
      "\"apple\",\"\",\"1\"\r\n\"banana\",\"\",\"2\"\r\n\"cherry\",\"\",\"3\"\r\n";
  StringSink out;
  struct Seen : RunProgress {
    explicit Seen(const StringSink& out) : out(out) {}
    void Poll() override { events.push_back("poll"); }
    void Counted(const RunCounts& c) override {
      const char* subjects[] = {"apple", "banana", "cherry"};
      const bool laid_out = out.text.find(subjects[c.Read1 - 1]) != std::string::npos;
      events.push_back(std::to_string(c.Read1) + (laid_out ? " laid out" : " not laid out"));
      bytes = c.BytesRead;
    }
    const StringSink& out;
    std::vector<std::string> events;
    std::uint64_t bytes = 0;
  } seen(out);
  ByteReader in = ByteReader::FromString(records);
  const PrintFileCounts counts =
      WritePrintFileBody(in, DefaultFormatSettings(), kNoSubjectBreak, BuildFoldTable(), out, seen);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"poll", "1 laid out", "poll", "2 laid out",
                                                   "poll", "3 laid out"}));
  EXPECT_EQ(seen.bytes, records.size());
  EXPECT_EQ(counts.Records, 3);
}

}  // namespace
}  // namespace vx
