// The format run (the print file and a styled file), the merge and the conversion on arbitrary
// bytes behind valid headers: byte 1 picks the job and its settings, the rest are the records
// (for the merge, two files separated by the first byte 0). No run may crash; a run fails only with
// a record, layout or merge error; and what a run writes reads back with the count it wrote. The
// conversion of each record on its line as read is held to the conversion of its copied fields.
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/convert_file.h"
#include "convert/old_record.h"
#include "files/clock.h"
#include "files/failure.h"
#include "format/print_file_writer.h"
#include "fuzz_support.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "merge/merge_files.h"
#include "styled/styled_file.h"

namespace {

std::string Header(bool names, bool word) {
  vx::FileHeader h;
  h.FileStatus = names ? vx::kStatusSortedNamesSubjects : vx::kStatusSortedMerged;
  h.SortParameters.SortKind = names ? 2 : 1;
  h.SortParameters.LetterByLetter = word ? 2 : 1;
  vx::LoadDefaultIgnoredWords(h.IgnoredWords);
  vx::StringSink sink;
  vx::WriteFileHeader(sink, h);
  return sink.text;
}

bool Expected(int code) {
  return (code >= vx::kErrorFieldTooLong && code <= vx::kErrorOpenQuote) ||
         code == vx::kErrorPastEnd || code == vx::kParagraphTooLong ||
         code == vx::kErrorExcessCitations;
}

// The records of an index file written by a run, after its header.
std::uint64_t RecordsIn(const std::string& file, int expected_check) {
  vx::ByteReader in = vx::ByteReader::FromString(file);
  vx::FileHeader h;
  FUZZ_CHECK(vx::ReadFileHeader(in, h).HeaderCheck == expected_check);
  std::uint64_t n = 0;
  vx::IndexRecord r;
  while (!vx::AtEndOfRecords(in)) {
    vx::ReadIndexRecord(in, r);
    ++n;
  }
  return n;
}

// The number of records in `body`, which reads without a failure.
std::int64_t RecordsOf(const std::string& body) {
  vx::ByteReader in = vx::ByteReader::FromString(body);
  std::int64_t records = 0;
  vx::IndexRecord r;
  while (!vx::AtEndOfRecords(in)) {
    vx::ReadIndexRecord(in, r);
    ++records;
  }
  return records;
}

// The styled file of the same records: complete, with every record, or refused as the print file
// is refused.
void Styled(const std::string& body, const vx::FormatSettings& s, bool names, unsigned bits) {
  const vx::StyledFormat formats[] = {vx::StyledFormat::kRtf, vx::StyledFormat::kHtml,
                                      vx::StyledFormat::kLatex};
  const char* const ends[] = {"}\n", "</html>\n", "\\end{theindex}\n"};
  const unsigned which = (bits >> 3) % 3;
  vx::StyledOptions options;
  options.Format = formats[which];
  options.LetterHeadings = (bits & 0x10) != 0;
  vx::ByteReader in = vx::ByteReader::FromString(Header(names, false) + body);
  vx::FileHeader h;
  FUZZ_CHECK(vx::ReadFileHeader(in, h).HeaderCheck == 0);
  vx::StringSink out;
  try {
    vx::FormatSettings styled = s;
    styled.CharsPerLine = 65;
    const std::int64_t records =
        vx::WriteStyledFile(in, h, styled, options, vx::BuildFoldTable(), out);
    FUZZ_CHECK(records == RecordsOf(body));
    FUZZ_CHECK(out.text.ends_with(ends[which]));
  } catch (const vx::Failure& f) {
    FUZZ_CHECK(Expected(f.code));
  }
}

void Format(const std::string& body, unsigned bits) {
  vx::FormatSettings s;
  const std::int16_t widths[] = {65, 30, 31, 72, vx::kUnlimitedWidth};
  s.CharsPerLine = widths[(bits >> 3) % 5];
  s.SubheadingStyle = (bits & 0x20) ? vx::SubheadingStyle::kRunIn : vx::SubheadingStyle::kAligned;
  s.InitialsStyle = (bits & 0x40) ? vx::InitialsStyle::kSeparate : vx::InitialsStyle::kCompact;
  s.DividerStyle = (bits & 0x80) ? vx::DividerStyle::kBlankspace : vx::DividerStyle::kComma;
  s.VerticalSpacing = static_cast<vx::VerticalSpacing>(1 + bits % 3);
  s.SubjectSeparation = static_cast<vx::SubjectSeparation>(1 + (bits & 1));
  s.SubheadingPrefix = (bits & 2) ? vx::SubheadingPrefix::kYes : vx::SubheadingPrefix::kNo;
  const bool names = (bits & 4) != 0;
  vx::ByteReader in = vx::ByteReader::FromString(Header(names, false) + body);
  vx::FileHeader h;
  FUZZ_CHECK(vx::ReadFileHeader(in, h).HeaderCheck == 0);
  vx::StringSink out;
  try {
    const vx::PrintFileCounts counts = vx::WritePrintFileBody(
        in, s, vx::BreakStateForFileStatus(h.FileStatus), vx::BuildFoldTable(), out);
    // Every record of the input was laid out.
    FUZZ_CHECK(counts.Records == RecordsOf(body));
    // The print file is lines ended by CR LF: the title, then margin lines, empty lines and
    // page lines.
    FUZZ_CHECK(out.text.ends_with("\r\n"));
    std::size_t from = out.text.find("\r\n") + 2;
    while (from < out.text.size()) {
      const std::size_t end = out.text.find("\r\n", from);
      FUZZ_CHECK(end != std::string::npos);
      const std::string_view line(out.text.data() + from, end - from);
      FUZZ_CHECK(line.empty() || line == "\f" || line.starts_with(vx::kPrintMargin));
      from = end + 2;
    }
  } catch (const vx::Failure& f) {
    FUZZ_CHECK(Expected(f.code));
  }
  Styled(body, s, names, bits);
}

// What a merge gave: its output, counts and error code.
struct MergeOutcome {
  std::string output;
  vx::MergeCounts counts;
  int error = 0;
  bool operator==(const MergeOutcome& o) const {
    return output == o.output && counts.Read1 == o.counts.Read1 && counts.Read2 == o.counts.Read2 &&
           counts.Written == o.counts.Written && counts.Problems == o.counts.Problems &&
           error == o.error;
  }
};

MergeOutcome MergeRead(const std::string& one, const std::string& two, vx::MergeReading reading) {
  vx::ByteReader in1 = vx::ByteReader::FromString(one);
  vx::ByteReader in2 = vx::ByteReader::FromString(two);
  vx::StringSink out;
  vx::FoldTable table = vx::BuildFoldTable();
  MergeOutcome o;
  try {
    const vx::MergeFilesResult r =
        vx::MergeIndexFiles(in1, in2, out, table, vx::NoRunProgress(), reading);
    FUZZ_CHECK(r.Merged);
    FUZZ_CHECK(r.Counts.Read1 + r.Counts.Read2 >= r.Counts.Written);
    FUZZ_CHECK(RecordsIn(out.text, 0) == r.Counts.Written);
    o.counts = r.Counts;
  } catch (const vx::Failure& f) {
    FUZZ_CHECK(Expected(f.code));
    o.error = f.code;
  }
  o.output = out.text;
  return o;
}

// The merge reading its files itself, ahead on threads, and in batches on its own thread: the
// same in every way.
void Merge(const std::string& body, unsigned bits) {
  const std::size_t cut = body.find('\0');
  const std::string one = body.substr(0, cut);
  const std::string two = cut == std::string::npos ? std::string() : body.substr(cut + 1);
  const bool names = (bits & 1) != 0;
  const bool word = (bits & 2) != 0;
  static const vx::DateTime kClock{1994, 3, 15, 10, 20, 30};
  vx::SetClockForTests(&kClock);
  const MergeOutcome in_step =
      MergeRead(Header(names, word) + one, Header(names, word) + two, vx::MergeReading::kInStep);
  for (const vx::MergeReading reading : {vx::MergeReading::kAhead, vx::MergeReading::kBatches}) {
    FUZZ_CHECK(MergeRead(Header(names, word) + one, Header(names, word) + two, reading) == in_step);
  }
  vx::SetClockForTests(nullptr);
}

void Convert(const std::string& body) {
  const std::string old_header =
      "*** OLD ***\r\nversion 7\r\n     \"a\",\"b\",\"1\"\r\nx\r\n     \"\",\"\",\"SORT2W\"\r\n"
      "*** USER'S DATA FOLLOWS BELOW ***\r\n";
  vx::ByteReader in = vx::ByteReader::FromString(old_header + body);
  vx::IgnoredWords words;
  vx::LoadDefaultIgnoredWords(words);
  vx::StringSink out;
  try {
    const vx::RunCounts counts = vx::ConvertOldIndexFile(in, words, out, vx::NoRunProgress());
    FUZZ_CHECK(counts.Read1 == counts.Written);
    FUZZ_CHECK(RecordsIn(out.text, 0) == counts.Written);
  } catch (const vx::Failure& f) {
    FUZZ_CHECK(Expected(f.code));
  }

  // Record by record, the conversion that works on the line as read gives what the conversion
  // of the record's copied fields gives, or the same failure.
  vx::ByteReader records = vx::ByteReader::FromString(body);
  vx::RecordView view;
  vx::IndexRecord spill, scratch, copied;
  std::string line;
  try {
    while (!vx::AtEndOfRecords(records)) {
      vx::ReadRecordView(records, view, spill);
      copied.Subject.assign(view.Subject);
      copied.Subheading.assign(view.Subheading);
      copied.Citations.assign(view.Citations);
      vx::StringSink in_place, general;
      int in_place_error = 0, general_error = 0;
      try {
        vx::WriteConvertedRecord(in_place, view, line, scratch);
      } catch (const vx::Failure& f) {
        in_place_error = f.code;
      }
      try {
        vx::ConvertOldRecord(copied);
        vx::WriteIndexRecord(general, copied);
      } catch (const vx::Failure& f) {
        general_error = f.code;
      }
      FUZZ_CHECK(in_place_error == general_error);
      FUZZ_CHECK(in_place_error != 0 || in_place.text == general.text);
    }
  } catch (const vx::Failure&) {
    // A line the reader refuses: the run above holds what the conversion does with it.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned bits = data[0];
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (bits % 3) {
    case 0:
      Format(body, bits / 3);
      break;
    case 1:
      Merge(body, bits / 3);
      break;
    default:
      Convert(body);
  }
  return 0;
}
