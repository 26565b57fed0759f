// The byte reader: lines of every ending, the end-of-file mark of files copied from DOS, lines
// longer than the caller allows, and the same from a file read in buffers.
#include "files/byte_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "files/failure.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

std::vector<std::string> Lines(ByteReader in) {
  std::vector<std::string> lines;
  std::string line;
  while (in.ReadLine(line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> PeekedLines(ByteReader in) {
  std::vector<std::string> lines;
  std::string_view line;
  while (in.PeekLine(line, 1000) == ByteReader::LineState::kLine) {
    lines.emplace_back(line);
    in.TakeLine();
  }
  return lines;
}

struct MarkCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(ByteReaderTest, CtrlZAtTheEndEndsTheData) {
  const std::string z(1, kCtrlZ);
  const MarkCase cases[] = {
      {"a\r\nb" + z, {"a", "b"}},
      {"a\r\n" + z, {"a"}},
      {"a\r\n" + z + "\r\n\r\n\n\r", {"a"}},
      {z, {}},
      {z + "\r\n", {}},
      // Anything else after it: an ordinary byte.
      {"a" + z + "\nb", {"a" + z, "b"}},
      {z + "x", {z + "x"}},
      {"a" + z + z, {"a" + z}},
      {"a" + z + " \r\n", {"a" + z + " "}},
      // The first mark has another after its line end: that one ends the data, not the first.
      {"a\r\n" + z + "\r\n" + z, {"a", z}},
      {"a\r\n" + z + "\r\n" + z + "b", {"a", z, z + "b"}},
  };
  for (const MarkCase& c : cases) {
    EXPECT_EQ(Lines(ByteReader::FromString(c.bytes)), c.lines) << c.bytes;
    EXPECT_EQ(PeekedLines(ByteReader::FromString(c.bytes)), c.lines) << c.bytes;
    // Byte by byte, the mark and what follows it are not there either.
    ByteReader in = ByteReader::FromString(c.bytes);
    std::string bytes;
    for (int b = in.Get(); b >= 0; b = in.Get()) bytes.push_back(static_cast<char>(b));
    std::string joined;
    for (const std::string& line : c.lines) joined += line;
    std::string kept;
    for (const char b : bytes)
      if (b != '\r' && b != '\n') kept.push_back(b);
    EXPECT_EQ(kept, joined) << c.bytes;
  }
}

TEST(ByteReaderTest, CtrlZAcrossTheBuffersOfAFile) {
  test::TempDir dir;
  const std::string z(1, kCtrlZ);
  // The mark as the first, the last and a middle byte of a buffer, and line ends after it that
  // run into the next buffer.
  for (const std::size_t before : {65535u, 65536u, 65534u, 131071u}) {
    const std::string body(before, 'x');
    for (const std::string& tail : {z, z + std::string(70000, '\n'), z + "\r\n\r\nmore"}) {
      dir.Write("F", body + tail);
      const std::vector<std::string> expected = tail.ends_with("more")
                                                    ? std::vector<std::string>{body + z, "", "more"}
                                                    : std::vector<std::string>{body};
      const int fd = ::open(dir.At("F").c_str(), O_RDONLY);
      ASSERT_GE(fd, 0);
      const std::vector<std::string> got = Lines(ByteReader::FromDescriptor(fd, "F"));
      ASSERT_EQ(got.size(), expected.size()) << before << " " << tail.size();
      EXPECT_TRUE(got == expected) << before << " " << tail.size();
    }
  }
}

TEST(ByteReaderTest, PeekLineStopsAtTheLimit) {
  ByteReader in = ByteReader::FromString(std::string(5000, 'y') + "\r\nnext\r\n");
  std::string_view line;
  EXPECT_EQ(in.PeekLine(line, 4999), ByteReader::LineState::kTooLong);
  EXPECT_EQ(line.size(), 4999u);
  EXPECT_EQ(in.Offset(), 0u);
  EXPECT_EQ(in.PeekLine(line, 5000), ByteReader::LineState::kLine);
  EXPECT_EQ(line, std::string(5000, 'y'));
  in.TakeLine();
  EXPECT_EQ(in.PeekLine(line, 10), ByteReader::LineState::kLine);
  EXPECT_EQ(line, "next");
  in.TakeLine();
  EXPECT_EQ(in.PeekLine(line, 10), ByteReader::LineState::kEnd);
  std::string text;
  ByteReader again = ByteReader::FromString(std::string(11, 'y'));
  try {
    again.ReadLine(text, 10, 99);
    FAIL() << "read a line beyond its limit";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 99);
  }
}

// Data in memory and a file on disk never keep a read waiting; a pipe or a character device
// (a terminal, /dev/zero) may.
TEST(ByteReaderTest, ToldWhetherReadsMayWait) {
  const test::TempDir dir;
  dir.Write("F", "abcde");
  ASSERT_EQ(::mkfifo(dir.At("P").c_str(), 0600), 0);
  EXPECT_TRUE(ByteReader::FromString("x").ReadsWithoutWaiting());
  // With the bytes still to be taken.
  unsigned long long left = 0;
  ByteReader memory = ByteReader::FromString("xyz");
  memory.Get();
  EXPECT_TRUE(memory.ReadsWithoutWaiting(&left));
  EXPECT_EQ(left, 2u);
  ByteReader file = ByteReader::FromDescriptor(::open(dir.At("F").c_str(), O_RDONLY), "F");
  EXPECT_TRUE(file.ReadsWithoutWaiting(&left));
  EXPECT_EQ(left, 5u);
  file.Get();
  EXPECT_TRUE(file.ReadsWithoutWaiting(&left));
  EXPECT_EQ(left, 4u);
  // Opened without waiting for a writer.
  EXPECT_FALSE(ByteReader::FromDescriptor(::open(dir.At("P").c_str(), O_RDONLY | O_NONBLOCK), "P")
                   .ReadsWithoutWaiting());
  EXPECT_FALSE(
      ByteReader::FromDescriptor(::open("/dev/zero", O_RDONLY), "Z").ReadsWithoutWaiting());
}

}  // namespace
}  // namespace vx
