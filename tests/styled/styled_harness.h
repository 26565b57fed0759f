// Makes the print file and the styled files of an index file in memory, for the tests of the
// styled files.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <map>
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

// The members of a zip archive (a DOCX) by name, read with libzip, each one's CRC checked; empty
// when it cannot be read.
inline std::map<std::string, std::string> ZipMembers(const std::string& archive) {
  std::map<std::string, std::string> members;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* za =
      src == nullptr ? nullptr : zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  EXPECT_NE(za, nullptr) << zip_error_strerror(&error);
  if (za == nullptr) {
    if (src != nullptr) zip_source_free(src);
    return members;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    EXPECT_NE(f, nullptr) << st.name;
    if (f == nullptr) continue;
    EXPECT_EQ(zip_fread(f, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()))
        << st.name;
    zip_fclose(f);
    // The CRC the archive gives its member is that of the member's bytes.
    EXPECT_EQ(st.crc, crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()))
        << st.name;
    members[st.name] = bytes;
  }
  zip_close(za);
  return members;
}

}  // namespace vx::test
