// The plain-text reader of vellumax sort --from tsv on arbitrary text: byte 1 picks the encoding,
// the threads that read beside the caller (none or two) and how many times the rest is repeated,
// so that lines run across the blocks in which the text is read; the rest is the text.
// The sort takes every line, or stops at the first line that fails read on its own, with that
// line's number and failure; it never crashes. The entries it takes come out as a sorted index
// file of as many records as it says it wrote.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "fuzz_support.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "merge/combine_entry.h"
#include "sort/line_failure.h"
#include "sort/sort_file.h"
#include "sort/tsv_reading.h"

namespace {

// What reading the lines one by one gives: the entries before the first line that fails, and
// that line's number (0: none fails) and failure.
struct LineByLine {
  std::uint64_t entries = 0;
  std::uint64_t failed_line = 0;
  int code = 0;
};

LineByLine ReadLineByLine(std::string_view text, vx::TextEncoding encoding) {
  // A Ctrl-Z that only line ends follow ends the text (files/byte_reader.h).
  const std::size_t ends = text.find_last_not_of("\r\n");
  if (ends != std::string_view::npos && text[ends] == vx::kCtrlZ) text = text.substr(0, ends);
  if (encoding == vx::TextEncoding::kUtf8 && text.starts_with(vx::kUtf8Mark))
    text.remove_prefix(vx::kUtf8Mark.size());
  LineByLine seen;
  vx::IndexRecord record;
  std::string scratch;
  std::uint64_t number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    try {
      if (vx::ReadTsvEntry(text.substr(at, end - at), encoding, record, scratch)) {
        vx::StringSink line;
        vx::WriteIndexRecord(line, record);  // what the sort writes, it must be able to write
        ++seen.entries;
      }
    } catch (const vx::Failure& f) {
      seen.failed_line = number;
      seen.code = f.code;
      return seen;
    }
    at = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned bits = data[0];
  const std::string_view piece(reinterpret_cast<const char*>(data + 1), size - 1);
  // 1 to 28 times, or often enough to fill 16 KB blocks many times over (at most 256 KB).
  const unsigned choice = bits >> 3;
  std::size_t repeat = choice < 28 ? choice + 1 : (choice - 27) * 256;
  if (!piece.empty())
    repeat = std::min(repeat, std::max<std::size_t>(1, (256 << 10) / piece.size()));
  std::string text;
  for (std::size_t i = 0; i < repeat; ++i) text += piece;

  vx::SortOptions options;
  options.Format = vx::InputFormat::kPlainText;
  options.Encoding = (bits & 1) ? vx::TextEncoding::kCp437 : vx::TextEncoding::kUtf8;
  options.Workers = (bits & 2) ? 2 : 0;
  options.MemoryLimit = std::size_t{2} << 20;  // blocks of 16 KB, one run in memory
  const LineByLine expected = ReadLineByLine(text, options.Encoding);

  vx::ByteReader in = vx::ByteReader::FromString(text);
  vx::StringSink out;
  try {
    const vx::SortCounts counts = vx::SortIndexFile(in, out, options);
    FUZZ_CHECK(expected.failed_line == 0);
    FUZZ_CHECK(counts.Read1 == expected.entries);
    FUZZ_CHECK(counts.Written <= counts.Read1);
    vx::ByteReader sorted = vx::ByteReader::FromString(out.text);
    vx::FileHeader header;
    FUZZ_CHECK(vx::ReadFileHeader(sorted, header).HeaderCheck == 0);
    std::uint64_t records = 0;
    vx::IndexRecord r;
    while (!vx::AtEndOfRecords(sorted)) {
      vx::ReadIndexRecord(sorted, r);
      ++records;
    }
    FUZZ_CHECK(records == counts.Written);
  } catch (const vx::LineFailure& f) {
    FUZZ_CHECK(f.Line == expected.failed_line);
    FUZZ_CHECK(f.code == expected.code);
    FUZZ_CHECK(out.text.empty());  // nothing is written before the whole input is read
  } catch (const vx::Failure& f) {
    // An entry read so often that its citations are too many to combine.
    FUZZ_CHECK(f.code == vx::kErrorExcessCitations);
    FUZZ_CHECK(expected.failed_line == 0);
  }
  return 0;
}
