// What the sort tests share: index files cut into their header and records, records shuffled and
// put under another header, and a sort run on texts in memory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "sort/sort_file.h"

namespace vx::test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "missing " << path;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The twelve header lines of an index file, line ends included.
inline std::string HeaderOf(const std::string& file) {
  std::size_t at = 0;
  for (int i = 0; i < 12 && at != std::string::npos; ++i) {
    at = file.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  return file.substr(0, at == std::string::npos ? file.size() : at);
}

// The record lines after the header, each with its CR LF.
inline std::vector<std::string> RecordsOf(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t at = HeaderOf(file).size();
  while (at < file.size()) {
    std::size_t end = file.find("\r\n", at);
    end = end == std::string::npos ? file.size() : end + 2;
    lines.push_back(file.substr(at, end - at));
    at = end;
  }
  return lines;
}

// The header with another status word on line 7.
inline std::string WithStatus(std::string header, const std::string& status) {
  const std::size_t line7 = header.find("Date, time, status:\r\n") + 21;
  const std::size_t end = header.find("\r\n", line7);
  const std::size_t last_quote = header.rfind("\",\"", end) + 3;
  header.replace(last_quote, end - 1 - last_quote, status);
  return header;
}

inline std::vector<std::string> Shuffled(std::vector<std::string> lines, unsigned seed) {
  std::mt19937 random(seed);
  std::shuffle(lines.begin(), lines.end(), random);
  return lines;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l;
  return text;
}

struct Sorted {
  std::string output;
  SortCounts counts;
};

// Sorts `input` with `options` (its work files in `work`, a directory of the test).
inline Sorted SortText(const std::string& input, SortOptions options) {
  ByteReader in = ByteReader::FromString(input);
  StringSink out;
  Sorted s;
  s.counts = SortIndexFile(in, out, options);
  s.output = out.text;
  return s;
}

}  // namespace vx::test
