// A file's lines read in parts: read one after the other, the parts give the lines and the bytes
// of the one reader, whatever the line ends, blank lines, long lines and end-of-file marks, and
// wherever the cuts fall; a file that cannot be cut is read whole.
#include "files/line_parts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/host_io.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

ByteReader Open(const std::string& path) {
  return ByteReader::FromDescriptor(::open(path.c_str(), O_RDONLY), path);
}

struct Read {
  std::vector<std::string> lines;
  std::string bytes;
};

// The lines of `in`, and (read again by `again`) its bytes.
void ReadInto(ByteReader& in, ByteReader& again, Read& read) {
  std::string line;
  while (in.ReadLine(line)) read.lines.push_back(line);
  for (int b = again.Get(); b >= 0; b = again.Get()) read.bytes.push_back(static_cast<char>(b));
}

TEST(LineParts, ThePartsGiveWhatTheWholeGives) {
  const test::TempDir dir;
  const std::string z(1, kCtrlZ);
  const std::string cases[] = {
      "head\r\na\r\nbb\r\nccc\r\nd\r\n",
      "head\na\nbb\nccc\nd\n",
      "head\ra\rbb\rccc\rd\r",
      "head\r\n\r\n  \r\na\n\n\rbb\r\n\r\n\n\rc\r\n",
      // A mark that more lines follow is an ordinary byte, even where a cut follows its line.
      "head\r\na\r\n" + z + "\r\n\r\nbb\r\nc" + z + "\r\nd\r\n",
      // The mark at the end ends the data, in the last part.
      "head\r\na\r\nbb\r\nc\r\n" + z + "\r\n",
      "head\r\na\r\nbb\r\n" + z + "\r\n" + z,
      "head\r\na\r\nbb\r\nc" + z,
      "head\r\na\r\nbb",
      // Lines longer than a reader's buffer.
      "head\r\n" + std::string(70000, 'x') + "\r\nb\r\n" + std::string(140000, 'y') + "\r\nc",
  };
  for (const std::string& bytes : cases) {
    dir.Write("F", bytes);
    const std::string path = dir.At("F");
    // As the readings of a file stand after its header: after the first line.
    auto after_head = [&path]() {
      ByteReader in = Open(path);
      std::string head;
      in.ReadLine(head);
      return in;
    };
    Read whole;
    ByteReader in = after_head(), again = after_head();
    ReadInto(in, again, whole);
    for (const unsigned parts : {2u, 3u, 7u, static_cast<unsigned>(bytes.size())}) {
      std::vector<ByteReader> lines = ReadInLineParts(
          after_head(), [&path] { return Open(path); }, parts, 1);
      std::vector<ByteReader> bytes_again = ReadInLineParts(
          after_head(), [&path] { return Open(path); }, parts, 1);
      ASSERT_EQ(lines.size(), bytes_again.size());
      EXPECT_GT(lines.size(), 1u) << bytes.substr(0, 40) << " in " << parts;
      EXPECT_LE(lines.size(), parts);
      Read in_parts;
      for (std::size_t i = 0; i < lines.size(); ++i) ReadInto(lines[i], bytes_again[i], in_parts);
      EXPECT_TRUE(in_parts.lines == whole.lines) << bytes.substr(0, 40) << " in " << parts;
      EXPECT_TRUE(in_parts.bytes == whole.bytes) << bytes.substr(0, 40) << " in " << parts;
    }
  }
}

TEST(LineParts, WhatCannotBeCutIsReadWhole) {
  const test::TempDir dir;
  const std::string z(1, kCtrlZ);
  auto parts_of = [&dir](const std::string& bytes, unsigned parts, std::uint64_t least) {
    dir.Write("F", bytes);
    const std::string path = dir.At("F");
    return ReadInLineParts(
               Open(path), [&path] { return Open(path); }, parts, least)
        .size();
  };
  EXPECT_EQ(parts_of("a\r\nb\r\nc\r\n", 1, 1), 1u);
  // Parts of at least 4 bytes: two at most.
  EXPECT_EQ(parts_of("a\r\nb\r\nc\r\n", 8, 4), 2u);
  EXPECT_EQ(parts_of("a\r\nb\r\nc\r\n", 8, 5), 1u);
  // One line; one line and its end, then only line ends or the end-of-file mark.
  EXPECT_EQ(parts_of(std::string(1000, 'x'), 4, 1), 1u);
  EXPECT_EQ(parts_of(std::string(1000, 'x') + "\r\n\r\n\n\n", 4, 1), 1u);
  EXPECT_EQ(parts_of(std::string(1000, 'x') + "\r\n" + z + "\r\n", 4, 1), 1u);
  // Data in memory.
  EXPECT_EQ(ReadInLineParts(ByteReader::FromString("a\r\nb\r\nc\r\n"), nullptr, 4, 1).size(), 1u);
}

// The cuts are looked for within a part's bytes: a file without a line end, which cannot be cut,
// is not read again to its end for every cut.
std::size_t g_read_in_parts = 0;
ssize_t CountedPread(int fd, void* buf, size_t n, off_t offset) {
  const ssize_t got = ::pread(fd, buf, n, offset);
  if (got > 0) g_read_in_parts += static_cast<std::size_t>(got);
  return got;
}

TEST(LineParts, ACutIsLookedForWithinAPart) {
  const test::TempDir dir;
  const std::size_t size = 4u << 20;
  dir.Write("F", std::string(size, 'x'));
  const std::string path = dir.At("F");
  g_read_in_parts = 0;
  Host().pread = CountedPread;
  const std::size_t parts = ReadInLineParts(
                                Open(path), [&path] { return Open(path); }, 8, 1)
                                .size();
  ResetHost();
  EXPECT_EQ(parts, 1u);
  EXPECT_LE(g_read_in_parts, size + size / 2);
}

}  // namespace
}  // namespace vx
