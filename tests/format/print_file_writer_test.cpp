// The title line of the print file: the column at which "INDEX" starts.
#include <gtest/gtest.h>

#include "format/print_file_writer.h"

#include <string>
#include <vector>

#include "files/failure.h"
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

// The format run's screen shows each record's number once the record is laid out, after a poll
// before its read; the progress bar follows the bytes read. The lines of many records reach the
// print file at once, so a number told stands for a record whose lines reach the file even when a
// later record fails, and a record that fails is never told.
TEST(WritePrintFileBody, TellsEachRecordOnceItIsLaidOut) {
  const std::string good = "\"apple\",\"\",\"1\"\r\n\"banana\",\"\",\"2\"\r\n";
  for (const bool fails : {false, true}) {
    const std::string records = good + (fails ? "\"cherry\",\"\r\n" : "\"cherry\",\"\",\"3\"\r\n");
    StringSink out;
    struct Seen : RunProgress {
      void Poll() override { events.push_back("poll"); }
      void Counted(const RunCounts& c) override {
        events.push_back(std::to_string(c.Read1));
        bytes = c.BytesRead;
      }
      std::vector<std::string> events;
      std::uint64_t bytes = 0;
    } seen;
    ByteReader in = ByteReader::FromString(records);
    const auto run = [&] {
      return WritePrintFileBody(in, DefaultFormatSettings(), kNoSubjectBreak, BuildFoldTable(), out,
                                seen);
    };
    if (fails) {
      EXPECT_THROW(run(), Failure);
      EXPECT_EQ(seen.events, (std::vector<std::string>{"poll", "1", "poll", "2", "poll"}));
      EXPECT_EQ(seen.bytes, good.size());
    } else {
      const PrintFileCounts counts = run();
      EXPECT_EQ(seen.events, (std::vector<std::string>{"poll", "1", "poll", "2", "poll", "3"}));
      EXPECT_EQ(seen.bytes, records.size());
      EXPECT_EQ(counts.Records, 3);
    }
    for (const char* subject : {"apple", "banana"})
      EXPECT_NE(out.text.find(subject), std::string::npos) << subject << (fails ? " (fails)" : "");
    EXPECT_EQ(out.text.find("cherry") != std::string::npos, !fails);
  }
}

}  // namespace
}  // namespace vx
