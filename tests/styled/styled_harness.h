// Makes the print file and the styled files of an index file in memory, for the tests of the
// styled files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "format/print_file_writer.h"
#include "indexfile/file_header.h"
#include "locators/heading_order.h"
#include "styled/styled_file.h"

namespace vx::test {

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The print file of `index` (the bytes of an index file) under `settings`, its citations
// written under `locators` (in the alphabetical order of the index's header).
inline std::string PrintFileOf(const std::string& index, const FormatSettings& settings,
                               LocatorStyle locators = {}) {
  ByteReader in = ByteReader::FromString(index);
  FileHeader header;
  EXPECT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
  const HeadingOrder order(header);
  locators.Order = &order;
  StringSink out;
  WritePrintFileBody(in, settings, locators, BreakStateForFileStatus(header.FileStatus),
                     BuildFoldTable(), out);
  return out.text;
}

// The styled file of `index` under `settings` and `options`.
inline std::string StyledFileOf(const std::string& index, const FormatSettings& settings,
                                StyledOptions options) {
  ByteReader in = ByteReader::FromString(index);
  FileHeader header;
  EXPECT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
  const HeadingOrder order(header);
  if (options.Locators.Order == nullptr) options.Locators.Order = &order;
  StringSink out;
  WriteStyledFile(in, header, settings, options, BuildFoldTable(), out);
  return out.text;
}

}  // namespace vx::test
