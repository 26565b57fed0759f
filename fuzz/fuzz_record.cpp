// Fuzzes the record reader: any bytes read as records or fail with a record error, and every
// record read writes and reads back unchanged.
#include <cstdint>
#include <string>

#include "files/failure.h"
#include "fuzz_support.h"
#include "indexfile/index_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::ByteReader in =
      vx::ByteReader::FromString(std::string(reinterpret_cast<const char*>(data), size));
  vx::IndexRecord rec;
  std::size_t count = 0;
  try {
    while (!vx::AtEndOfRecords(in)) {
      vx::ReadIndexRecord(in, rec);
      FUZZ_CHECK(++count <= size);  // every record takes at least one byte

      vx::StringSink sink;
      vx::WriteIndexRecord(sink, rec);
      vx::ByteReader again = vx::ByteReader::FromString(sink.text);
      vx::IndexRecord back;
      vx::ReadIndexRecord(again, back);
      FUZZ_CHECK(back == rec);
      FUZZ_CHECK(vx::AtEndOfRecords(again));

      (void)vx::IsProblemCase(rec.Citations);
      const std::string cleared = vx::ClearProblemFlag(rec.Citations);
      FUZZ_CHECK(cleared.find("###") == std::string::npos ||
                 rec.Citations.find("####") != std::string::npos);
    }
  } catch (const vx::Failure& f) {
    FUZZ_CHECK(f.code >= vx::kErrorFieldTooLong && f.code <= vx::kErrorOpenQuote);
  }
  return 0;
}
