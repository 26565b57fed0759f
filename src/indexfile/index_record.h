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
//    Failure(kErrorNulInRecord). A field longer than kMaxFieldLength, or a line longer than
//    kMaxRecordLine: Failure(kErrorFieldTooLong) (nothing beyond the limit is read). No record
//    left: Failure(kErrorPastEnd). Of two faults on one line the one that comes first counts.
// Every record that WriteIndexRecord writes reads back unchanged.
void ReadIndexRecord(ByteReader& in, IndexRecord& record);
// Room for three fields of the greatest length with their quotes, commas and many blanks.
inline constexpr std::size_t kMaxRecordLine = 1u << 17;

// A record as views: into the reader's buffer, or into `spill` for a line that is not simply
// three quoted fields. Valid until the reader or `spill` is used again.
struct RecordView {
  std::string_view Subject;
  std::string_view Subheading;
  std::string_view Citations;
  // The whole line when it is exactly "Subject","Subheading","Citations"; empty otherwise.
  std::string_view Line;
  // The same line with the CR LF that ended it, when it was so ended (the bytes that
  // WriteIndexRecord writes for the record); empty otherwise.
  std::string_view LineWithEnd;
};
// Reads the next record like ReadIndexRecord, without copying the fields of a line that is
// simply three quoted fields.
void ReadRecordView(ByteReader& in, RecordView& record, IndexRecord& spill);

// The two ways of taking a record line apart, for the tests that hold one to the other.
// The line "Subject","Subheading","Citations" with no quote and no byte 0 inside the fields and
// no field longer than kMaxFieldLength: its fields as views, and true. Any other line: false.
bool SplitPlainRecordLine(std::string_view line, RecordView& record);
// Any line (without its ending; `complete` false when it is only the first part of a longer
// line): its fields by the reading rule, or the failure of that rule.
void ParseRecordLine(std::string_view line, bool complete, IndexRecord& record,
                     const std::string& path);

// True when no record is left: skips the blank and empty lines that stand before the next record
// (or the end), then tells whether the end of the file is reached. Use it, not ByteReader::AtEnd,
// to decide whether to read another record.
inline bool AtEndOfRecords(ByteReader& in);

// AtEndOfRecords, counting the line ends it passes (CR LF, a lone LF and a lone CR are one each)
// into `line`: called before each ReadIndexRecord, with `line` the number of the line last ended,
// it leaves line + 1 the number of the record's line. Returns true when no record is left.
bool AtEndOfRecordsCountingLines(ByteReader& in, std::uint64_t& line);

inline bool AtEndOfRecords(ByteReader& in) {
  // The usual case, told by the next byte alone: a record begins there.
  const int next = in.Peek();
  if (next >= 0 && next != ' ' && next != '\r' && next != '\n') return false;
  std::uint64_t skipped = 0;
  return AtEndOfRecordsCountingLines(in, skipped);
}

// Writes the record line: the three fields in double quotes separated by commas, then CR LF.
// A field that holds a double quote, CR or LF throws Failure(kErrorUnwritableField), a byte 0
// Failure(kErrorNulInRecord), one longer than kMaxFieldLength Failure(kErrorFieldTooLong); nothing
// is written then.
void WriteIndexRecord(ByteSink& out, const IndexRecord& record);
// Writes a record read by ReadRecordView as it was read: its line as it stands when it has one.
void WriteRecordView(ByteSink& out, const RecordView& record);
// Writes a record line of fields that came from the reader or were made of such fields with
// blanks, commas and "###": they cannot hold a quote, CR, LF or byte 0, so only their lengths are
// checked (Failure(kErrorFieldTooLong), nothing written).
void WriteReadFields(ByteSink& out, std::string_view subject, std::string_view subheading,
                     std::string_view citations);

// True when the first four characters of the citations are exactly "### ".
inline bool IsProblemCase(std::string_view citations) {
  return citations.size() >= 4 && citations[0] == '#' && citations[1] == '#' &&
         citations[2] == '#' && citations[3] == ' ';
}

// Removes every "###", then turns every blank followed by a comma into a comma.
std::string ClearProblemFlag(std::string_view citations);
// The same, appended to `out`.
void AppendClearedProblemFlag(std::string& out, std::string_view citations);

}  // namespace vx
