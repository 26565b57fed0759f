// Fuzzes the header reader: on raw bytes, and on a valid header with some of its lines replaced by
// the input, so that the checks after line 1 and the decoding are reached. A valid header read
// must build and read back with the same status, sort parameters and ignored words.
#include <cstdint>
#include <string>
#include <string_view>

#include "files/failure.h"
#include "fuzz_support.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"

namespace {

const char* const kValid[12] = {"*** FILE HEADER [DO NOT MODIFY] ***",
                                "SCRIVO version:",
                                "     \"8.02\"",
                                "Last item entered:",
                                "     \"Smith, John\",\"early life\",\"12\"",
                                "Date, time, status:",
                                "     \"03-07-2024\",\"09:05:03\",\"Sorted\"",
                                "Sort parameters:",
                                "     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"",
                                "Words to be ignored in sorting:",
                                "     \"a\",\"the\"",
                                "*** USER'S DATA FOLLOWS BELOW ***"};

void Check(const std::string& text) {
  vx::FileHeader h;
  vx::ByteReader in = vx::ByteReader::FromString(text);
  const vx::HeaderCheckResult r = vx::ReadFileHeader(in, h);
  const int error = vx::HeaderErrorNumber(r);
  FUZZ_CHECK(r.HeaderCheck == 0 || r.HeaderCheck == 2 || r.HeaderCheck == 3);
  FUZZ_CHECK((r.HeaderCheck == 0) == (error == 0));
  FUZZ_CHECK(error == 0 || error == 210 || error == 211);
  if (r.HeaderCheck == 2) FUZZ_CHECK(r.BadHeaderLine >= 1 && r.BadHeaderLine <= 12);
  if (r.HeaderCheck != 0) return;

  FUZZ_CHECK(h.FileStatus >= 1 && h.FileStatus <= 4);
  FUZZ_CHECK(h.IgnoredWords.size() <= vx::kMaxIgnoredWords);
  FUZZ_CHECK(h.LastSubject.size() <= 55 && h.LastSubheading.size() <= 30 &&
             h.LastCitations.size() <= 25);
  for (std::size_t i = 0; i < h.IgnoredWords.size(); ++i) {
    FUZZ_CHECK(h.IgnoredWords[i].size() == vx::kIgnoredWordCell);
    if (i > 0) FUZZ_CHECK(h.IgnoredWords[i - 1] <= h.IgnoredWords[i]);
  }

  vx::StringSink sink;
  vx::WriteFileHeader(sink, h);
  vx::FileHeader back;
  vx::ByteReader again = vx::ByteReader::FromString(sink.text);
  FUZZ_CHECK(vx::ReadFileHeader(again, back).HeaderCheck == 0);
  FUZZ_CHECK(back.FileStatus == h.FileStatus);
  FUZZ_CHECK(back.SortParameters == h.SortParameters);
  // A word that is a lone comma is written as quote-comma-quote, which reads as two empty words:
  // the layout of line 11 cannot hold it.
  bool lone_comma = false;
  for (const std::string& w : h.IgnoredWords) lone_comma = lone_comma || w == ",       ";
  if (!lone_comma) FUZZ_CHECK(back.IgnoredWords == h.IgnoredWords);

  // The records after the header read without a crash; a failure is one of the record errors.
  vx::IndexRecord rec;
  try {
    while (!vx::AtEndOfRecords(in)) vx::ReadIndexRecord(in, rec);
  } catch (const vx::Failure& f) {
    FUZZ_CHECK(f.code >= vx::kErrorFieldTooLong && f.code <= vx::kErrorOpenQuote);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Check(std::string(input));
  if (size < 2) return 0;

  // Bytes 1-2: which of the twelve lines come from the input, and the line end to use.
  const unsigned mask = data[0] | (data[1] << 8);
  const char* const end = (mask & 0x8000) ? "\n" : "\r\n";
  std::string_view rest = input.substr(2);
  std::string text;
  for (int i = 0; i < 12; ++i) {
    if (mask & (1u << i)) {
      const std::size_t nl = rest.find('\n');
      text.append(rest.substr(0, nl));
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    } else {
      text.append(kValid[i]);
    }
    text.append(end);
  }
  text.append(rest);
  Check(text);
  return 0;
}
