// Holds the record reader's fast path to its general parser: any bytes, read as records with
// ReadIndexRecord (which takes a line of three plain quoted fields straight from the buffer) and
// with the general parser alone on every line, give the same records and the same failure; and
// every line that SplitPlainRecordLine takes gives the fields that ParseRecordLine gives.
#include <cstdint>
#include <string>
#include <vector>

#include "files/failure.h"
#include "fuzz_support.h"
#include "indexfile/index_record.h"

namespace {

// The records of `in` read line by line with the general parser only; the failure code at the
// end (0 when every record was read).
int ReadGenerally(vx::ByteReader& in, std::vector<vx::IndexRecord>& records) {
  try {
    for (;;) {
      std::string_view line;
      vx::ByteReader::LineState state = in.PeekLine(line, vx::kMaxRecordLine);
      while (state == vx::ByteReader::LineState::kLine &&
             line.find_first_not_of(' ') == std::string_view::npos) {
        in.TakeLine();
        state = in.PeekLine(line, vx::kMaxRecordLine);
      }
      if (state == vx::ByteReader::LineState::kEnd) return 0;
      vx::IndexRecord r;
      vx::ParseRecordLine(line, state == vx::ByteReader::LineState::kLine, r, in.Path());
      in.TakeLine();
      records.push_back(r);
    }
  } catch (const vx::Failure& f) {
    return f.code;
  }
}

int ReadByRecords(vx::ByteReader& in, std::vector<vx::IndexRecord>& records) {
  try {
    vx::IndexRecord r;
    while (!vx::AtEndOfRecords(in)) {
      vx::ReadIndexRecord(in, r);
      records.push_back(r);
    }
    return 0;
  } catch (const vx::Failure& f) {
    return f.code;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<vx::IndexRecord> general, fast;
  vx::ByteReader a = vx::ByteReader::FromString(bytes);
  vx::ByteReader b = vx::ByteReader::FromString(bytes);
  const int general_error = ReadGenerally(a, general);
  const int fast_error = ReadByRecords(b, fast);
  FUZZ_CHECK(general_error == fast_error);
  FUZZ_CHECK(general == fast);

  // Line by line: the plain split against the general parser.
  std::size_t from = 0;
  while (from <= bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line(bytes.data() + from, end - from);
    vx::RecordView view;
    if (vx::SplitPlainRecordLine(line, view)) {
      vx::IndexRecord r;
      vx::ParseRecordLine(line, true, r, "");  // must not throw
      FUZZ_CHECK(view.Subject == r.Subject && view.Subheading == r.Subheading &&
                 view.Citations == r.Citations && view.Line == line);
    }
    from = end + 1;
  }
  return 0;
}
