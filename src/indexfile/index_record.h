// Index records: one line of three double-quoted fields, read and written on buffered streams,
// and the problem flag "### " of the citations.
#pragma once

#include <string>
#include <string_view>

#include "files/byte_reader.h"
#include "files/byte_writer.h"

namespace vx {

struct IndexRecord {
  std::string Subject;
  std::string Subheading;
  std::string Citations;
  bool operator==(const IndexRecord&) const = default;
};

// Error numbers of records that cannot be read or written (reported as "Error code: N").
inline constexpr int kErrorPastEnd = 62;           // a record was read where none is left
inline constexpr int kErrorFieldTooLong = 230;     // a field longer than kMaxFieldLength bytes
inline constexpr int kErrorNulInRecord = 231;      // a byte 0 in a record line or field
inline constexpr int kErrorOpenQuote = 232;        // a line (or the file) ends inside a quoted item
inline constexpr int kErrorUnwritableField = 233;  // a field to write holds a quote, CR or LF
inline constexpr std::size_t kMaxFieldLength = 32767;

// Reads the next record into `record` (its strings are reused). The reading rule:
//  - A record is one line; CR LF, a lone LF and a lone CR each end a line. Lines that are empty
//    or hold only blanks hold no record and are skipped.
//  - The line is cut into items at the commas that stand outside double quotes; the first two
//    items are Subject and Subheading, the third runs to the end of the line (commas outside
//    quotes after it stay in Citations). Each item loses the blanks at its two ends that stand
//    outside quotes, then every double quote. So "a, b",x gives Subject a, b; a line of fewer than
//    three items leaves the missing fields empty; text around a quoted part is kept.
//  - A quote left open at the end of a line or of the file: Failure(kErrorOpenQuote). A byte 0:
//    Failure(kErrorNulInRecord). A field longer than kMaxFieldLength: Failure(kErrorFieldTooLong)
//    (nothing beyond the limit is held). No record left: Failure(kErrorPastEnd).
// Every record that WriteIndexRecord writes reads back unchanged.
void ReadIndexRecord(ByteReader& in, IndexRecord& record);

// True when no record is left: skips the blanks and line ends that stand before the next record
// (or the end), then tells whether the end of the file is reached. Use it, not ByteReader::AtEnd,
// to decide whether to read another record.
bool AtEndOfRecords(ByteReader& in);

// Writes the record line: the three fields in double quotes separated by commas, then CR LF.
// A field that holds a double quote, CR or LF throws Failure(kErrorUnwritableField), a byte 0
// Failure(kErrorNulInRecord), one longer than kMaxFieldLength Failure(kErrorFieldTooLong); nothing
// is written then.
void WriteIndexRecord(ByteSink& out, const IndexRecord& record);

// True when the first four characters of the citations are exactly "### ".
bool IsProblemCase(std::string_view citations);

// Removes every "###", then turns every blank followed by a comma into a comma.
std::string ClearProblemFlag(std::string_view citations);

}  // namespace vx
