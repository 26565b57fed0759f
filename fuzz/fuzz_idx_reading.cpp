// The sort of a LaTeX document's .idx lines on any bytes: byte 1 stands for "\indexentry{" and
// byte 2 for "}{", so that most lines are nearly entries, and a Ctrl-Z (the end mark of DOS files,
// fuzzed with the byte reader) for a blank. No input may crash the sort; the sorted file reads
// back with a record for each entry written; a refused line is named by its number, with one of
// the errors of a line, and that line alone is refused the same way.
#include <cstdint>
#include <string>
#include <string_view>

#include "files/failure.h"
#include "fuzz_support.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "sort/cp437_lines.h"
#include "sort/idx_reading.h"
#include "sort/line_failure.h"
#include "sort/sort_file.h"

namespace {

vx::SortCounts Sort(const std::string& input, std::string& output) {
  vx::SortOptions options;
  options.Format = vx::InputFormat::kIdx;
  options.MemoryLimit = std::size_t{1} << 20;  // room for every input of a run without work files
  vx::ByteReader in = vx::ByteReader::FromString(input);
  vx::StringSink out;
  const vx::SortCounts counts = vx::SortIndexFile(in, out, options);
  output = out.text;
  return counts;
}

// The line `number` (1-based) of `text`, lines ended by CR LF, LF or CR as the sort reads them;
// false when the text has fewer lines.
bool LineOf(std::string_view text, std::uint64_t number, std::string& line) {
  std::uint64_t at_line = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size() || text[i] == '\n' || text[i] == '\r';
    if (!end) continue;
    if (at_line == number) {
      line.assign(text.substr(start, i - start));
      return i < text.size() || i > start;
    }
    if (i == text.size()) return false;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
    ++at_line;
  }
  return false;
}

bool LineError(int code) {
  return (code >= vx::kErrorNotInCp437 && code <= vx::kErrorTwoSortTexts) ||
         code == vx::kErrorFieldTooLong || code == vx::kErrorNulInRecord ||
         code == vx::kErrorUnwritableField;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 1)
      input += "\\indexentry{";
    else if (data[i] == 2)
      input += "}{";
    else if (data[i] == vx::kCtrlZ)
      input += ' ';
    else
      input += static_cast<char>(data[i]);
  }
  std::string output;
  try {
    const vx::SortCounts counts = Sort(input, output);
    vx::ByteReader in = vx::ByteReader::FromString(output);
    vx::FileHeader header;
    FUZZ_CHECK(vx::ReadFileHeader(in, header).HeaderCheck == 0);
    std::uint64_t records = 0;
    vx::IndexRecord record;
    while (!vx::AtEndOfRecords(in)) {
      vx::ReadIndexRecord(in, record);
      FUZZ_CHECK(!record.Subject.empty() && !record.Citations.empty());
      ++records;
    }
    FUZZ_CHECK(records == counts.Written && counts.Written <= counts.Read1);
  } catch (const vx::LineFailure& f) {
    FUZZ_CHECK(LineError(f.code));
    std::string line;
    FUZZ_CHECK(f.Line >= 1 && LineOf(input, f.Line, line));
    if (f.Line == 1 && line.starts_with(vx::kUtf8Mark)) line.erase(0, vx::kUtf8Mark.size());
    try {
      // After a line, so that a byte-order mark is not the file's.
      Sort("\n" + line, output);
      FUZZ_CHECK(false);  // the line alone is taken
    } catch (const vx::LineFailure& alone) {
      FUZZ_CHECK(alone.code == f.code && alone.Line == 2);
    }
  } catch (const vx::Failure& f) {
    FUZZ_CHECK(f.code == vx::kErrorFieldTooLong);  // the page list of one entry grew too long
  }
  return 0;
}
