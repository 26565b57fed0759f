// Reading and writing record lines, and the problem flag of the citations.
#include "indexfile/index_record.h"

#include "files/byte_scan.h"
#include "files/failure.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

// One item being read: blanks outside quotes at its start are skipped, those at its end are only
// counted until a later byte shows they stand inside the item.
struct ItemBuilder {
  // Points into the record being filled, so whatever was appended before a failure stays there.
  std::string* out;
  const std::string* path;
  bool started = false;
  std::size_t pending_blanks = 0;

  void Append(char c) {
    // Blanks held back go in only now that a later byte proves they are inside the item, and they
    // count towards the length limit.
    if (pending_blanks > 0) {
      if (out->size() + pending_blanks > kMaxFieldLength) throw Failure(kErrorFieldTooLong, *path);
      out->append(pending_blanks, ' ');
      pending_blanks = 0;
    }
    if (out->size() >= kMaxFieldLength) throw Failure(kErrorFieldTooLong, *path);
    out->push_back(c);
  }
};

// The reading rule could not give back a field holding one of these bytes: a quote would vanish, a
// CR or LF would cut the line. The first bad byte decides which error is thrown.
void CheckWritable(const std::string& field) {
  if (field.size() > kMaxFieldLength) throw Failure(kErrorFieldTooLong);
  for (const char c : field) {
    if (c == '\0') throw Failure(kErrorNulInRecord);
    if (c == '"' || c == '\r' || c == '\n') throw Failure(kErrorUnwritableField);
  }
}

// Checks nothing itself, so callers must have checked the fields before the first byte goes out.
void WriteFields(ByteSink& out, std::string_view subject, std::string_view subheading,
                 std::string_view citations) {
  out.Write("\"");
  out.Write(subject);
  out.Write("\",\"");
  out.Write(subheading);
  out.Write("\",\"");
  out.Write(citations);
  out.Write("\"\r\n");
}

}  // namespace

bool AtEndOfRecordsCountingLines(ByteReader& in, std::uint64_t& line) {
  const int next = in.Peek();
  // A byte other than a blank or line end already proves a record. A blank proves nothing, since
  // it may lead an indented record, so the loop then looks at whole lines.
  if (next >= 0 && next != ' ' && next != '\r' && next != '\n') return false;
  for (;;) {
    std::string_view text;
    const ByteReader::LineState state = in.PeekLine(text, kMaxRecordLine);
    if (state == ByteReader::LineState::kEnd) return true;
    // Counts as a record even if the part seen is blank, so the read that follows reports the
    // error.
    if (state == ByteReader::LineState::kTooLong) return false;
    if (text.find_first_not_of(' ') != std::string_view::npos) return false;
    // Taken only once known to be blank; a record's own leading blanks stay with the reader.
    in.TakeLine();
    ++line;
  }
}

bool SplitPlainRecordLine(std::string_view line, RecordView& record) {
  const std::size_t n = line.size();
  // The shortest plain line is three empty fields, "","","", which is 8 bytes.
  if (n < 8) return false;
  const char* const p = line.data();
  const char* const last = p + n - 1;  // the closing quote of the citations
  if (p[0] != '"' || *last != '"') return false;
  // The next quote or byte 0 before the closing quote; a byte 0 anywhere is not plain.
  auto next = [last](const char* from) { return FindFirstOf(from, last, '"', '\0'); };
  const char* const q1 = next(p + 1);
  // The separator is quote, comma, quote. At least 3 bytes must remain so that q1[2] can be read
  // and the next search starts no later than the closing quote.
  if (last - q1 < 3 || *q1 != '"' || q1[1] != ',' || q1[2] != '"') return false;
  const char* const q2 = next(q1 + 3);
  if (last - q2 < 3 || *q2 != '"' || q2[1] != ',' || q2[2] != '"') return false;
  // A quote or byte 0 inside the citations stops the search early, and the line is left to
  // ParseRecordLine.
  if (next(q2 + 3) != last) return false;
  const auto length1 = static_cast<std::size_t>(q1 - (p + 1));
  const auto length2 = static_cast<std::size_t>(q2 - (q1 + 3));
  const auto length3 = static_cast<std::size_t>(last - (q2 + 3));
  if (length1 > kMaxFieldLength || length2 > kMaxFieldLength || length3 > kMaxFieldLength)
    return false;
  record.Subject = std::string_view(p + 1, length1);
  record.Subheading = std::string_view(q1 + 3, length2);
  record.Citations = std::string_view(q2 + 3, length3);
  record.Line = line;
  record.LineWithEnd = {};
  return true;
}

void ParseRecordLine(std::string_view line, bool complete, IndexRecord& record,
                     const std::string& path) {
  record.Subject.clear();
  record.Subheading.clear();
  record.Citations.clear();
  std::string* const fields[] = {&record.Subject, &record.Subheading, &record.Citations};
  int item = 0;
  ItemBuilder b{fields[0], &path};
  bool quoted = false;
  for (const char ch : line) {
    // Tested byte by byte, inside quotes as well, so that the earliest fault on the line is the
    // one reported.
    if (ch == '\0') throw Failure(kErrorNulInRecord, path);
    if (quoted) {
      if (ch == '"')
        quoted = false;
      else
        b.Append(ch);
      continue;
    }
    switch (ch) {
      case ' ':
        if (b.started) ++b.pending_blanks;
        break;
      case '"':
        // Even an empty pair of quotes starts the item, so blanks after it can count: "" x gives a
        // blank and x.
        b.started = true;
        quoted = true;
        if (b.pending_blanks > 0) {
          // The blanks before an opening quote stand inside the item.
          if (b.out->size() + b.pending_blanks > kMaxFieldLength)
            throw Failure(kErrorFieldTooLong, path);
          b.out->append(b.pending_blanks, ' ');
          b.pending_blanks = 0;
        }
        break;
      case ',':
        // Only the first two commas outside quotes separate items: a,b,c,d gives Citations c,d.
        if (item < 2) {
          // The fresh builder forgets the pending blanks, which is how an item loses its trailing
          // ones.
          b = ItemBuilder{fields[++item], &path};
          break;
        }
        [[fallthrough]];
      default:
        b.started = true;
        b.Append(ch);
    }
  }
  // A line that goes on beyond the limit is refused whatever it holds after the part read.
  if (!complete) throw Failure(kErrorFieldTooLong, path);
  if (quoted) throw Failure(kErrorOpenQuote, path);
}

namespace {

// The usual record: a line "Subject","Subheading","Citations" whose ending is at hand in the
// reader's buffer, taken in one pass over its bytes. False, taking nothing, for anything else.
bool TakePlainRecord(ByteReader& in, RecordView& record) {
  const std::string_view bytes = in.Available();
  // An indented line, a blank line or an empty buffer goes to the slower path in ReadRecordView.
  if (bytes.empty() || bytes[0] != '"') return false;
  const char* const p = bytes.data();
  const char* const end = p + bytes.size();
  if (bytes.size() >= 64) {
    // A line of less than 63 bytes, in one look at its first 64: the quotes, a byte 0 and the
    // line ending all stand out in one mask, and must come in the order of a plain line.
    unsigned long long mask = MaskOf64(p, '"', '\0', '\r', '\n') & ~1ull;
    // For a plain line these are, in order: closing quote of Subject, opening and closing quotes
    // of Subheading, opening and closing quotes of Citations, line ending.
    std::size_t at[6];
    int found = 0;
    while (found < 6 && mask != 0) {
      at[found++] = static_cast<std::size_t>(__builtin_ctzll(mask));
      mask &= mask - 1;
    }
    // For "a","b","c" and LF the positions are 2, 4, 6, 8, 10, 11. A stray quote or byte 0 breaks
    // this pattern. A CR at position 63 is left to the code below, as the byte after it is outside
    // the window.
    if (found == 6 && at[1] == at[0] + 2 && at[3] == at[2] + 2 && at[5] == at[4] + 1 &&
        p[at[0]] == '"' && p[at[0] + 1] == ',' && p[at[1]] == '"' && p[at[2]] == '"' &&
        p[at[2] + 1] == ',' && p[at[3]] == '"' && p[at[4]] == '"' &&
        (p[at[5]] == '\n' || (p[at[5]] == '\r' && at[5] + 1 < 64))) {
      std::size_t ending = 1;
      if (p[at[5]] == '\r' && p[at[5] + 1] == '\n') ending = 2;
      record.Subject = std::string_view(p + 1, at[0] - 1);
      record.Subheading = std::string_view(p + at[1] + 1, at[2] - at[1] - 1);
      record.Citations = std::string_view(p + at[3] + 1, at[4] - at[3] - 1);
      record.Line = std::string_view(p, at[4] + 1);
      record.LineWithEnd = ending == 2 ? std::string_view(p, at[4] + 3) : std::string_view();
      in.Skip(at[4] + 1 + ending);
      return true;
    }
  }
  auto next = [end](const char* from) { return FindFirstOf(from, end, '"', '\0', '\r', '\n'); };
  const char* const q1 = next(p + 1);
  // Four bytes: the three of the separator and at least one after it, so that the next search
  // starts inside the buffer.
  if (end - q1 < 4 || *q1 != '"' || q1[1] != ',' || q1[2] != '"') return false;
  const char* const q2 = next(q1 + 3);
  if (end - q2 < 4 || *q2 != '"' || q2[1] != ',' || q2[2] != '"') return false;
  const char* const q3 = next(q2 + 3);
  // The closing quote, then the line ending (CR LF, LF, or a CR known not to be before a LF).
  if (end - q3 < 2 || *q3 != '"') return false;
  std::size_t ending = 1;
  if (q3[1] == '\r') {
    // With the CR last in the buffer it is unknown whether a LF follows, so PeekLine has to
    // decide.
    if (end - q3 < 3) return false;
    if (q3[2] == '\n') ending = 2;
  } else if (q3[1] != '\n') {
    return false;
  }
  const auto length1 = static_cast<std::size_t>(q1 - (p + 1));
  const auto length2 = static_cast<std::size_t>(q2 - (q1 + 3));
  const auto length3 = static_cast<std::size_t>(q3 - (q2 + 3));
  if (length1 > kMaxFieldLength || length2 > kMaxFieldLength || length3 > kMaxFieldLength)
    return false;
  record.Subject = std::string_view(p + 1, length1);
  record.Subheading = std::string_view(q1 + 3, length2);
  record.Citations = std::string_view(q2 + 3, length3);
  record.Line = std::string_view(p, static_cast<std::size_t>(q3 + 1 - p));
  record.LineWithEnd = ending == 2 && q3[1] == '\r' ? std::string_view(p, record.Line.size() + 2)
                                                    : std::string_view();
  in.Skip(record.Line.size() + ending);
  return true;
}

}  // namespace

void ReadRecordView(ByteReader& in, RecordView& record, IndexRecord& spill) {
  // A refusal has consumed nothing, so the code below starts from the same bytes.
  if (TakePlainRecord(in, record)) return;
  std::string_view line;
  ByteReader::LineState state;
  // The next line that is not blank.
  for (;;) {
    state = in.PeekLine(line, kMaxRecordLine);
    if (state == ByteReader::LineState::kEnd) throw Failure(kErrorPastEnd, in.Path());
    if (state == ByteReader::LineState::kTooLong ||
        line.find_first_not_of(' ') != std::string_view::npos)
      break;
    in.TakeLine();
  }
  // A line that is too long is only partly in view and could look plain by chance, so it goes
  // straight to ParseRecordLine, which throws.
  if (state == ByteReader::LineState::kLine && SplitPlainRecordLine(line, record)) {
    in.TakeLine();
    return;
  }
  ParseRecordLine(line, state == ByteReader::LineState::kLine, spill, in.Path());
  in.TakeLine();
  // The empty Line marks a record whose fields live in spill; ReadIndexRecord and WriteRecordView
  // both test for it.
  record = RecordView{spill.Subject, spill.Subheading, spill.Citations, {}, {}};
}

void ReadIndexRecord(ByteReader& in, IndexRecord& record) {
  RecordView view;
  ReadRecordView(in, view, record);
  // With an empty Line the fields are already in record, which was passed as the spill.
  if (!view.Line.empty()) {
    record.Subject.assign(view.Subject);
    record.Subheading.assign(view.Subheading);
    record.Citations.assign(view.Citations);
  }
}

void WriteIndexRecord(ByteSink& out, const IndexRecord& record) {
  // All three are checked before any output, so a bad Citations leaves no half-written line.
  CheckWritable(record.Subject);
  CheckWritable(record.Subheading);
  CheckWritable(record.Citations);
  WriteFields(out, record.Subject, record.Subheading, record.Citations);
}

void WriteRecordView(ByteSink& out, const RecordView& record) {
  if (record.Line.empty()) {
    WriteReadFields(out, record.Subject, record.Subheading, record.Citations);
    return;
  }
  if (!record.LineWithEnd.empty()) {
    out.Write(record.LineWithEnd);
    return;
  }
  // The line ended in some other way than CR LF, or its ending was not recorded; it is written
  // with CR LF.
  out.Write(record.Line);
  out.Write("\r\n");
}

void WriteReadFields(ByteSink& out, std::string_view subject, std::string_view subheading,
                     std::string_view citations) {
  if (subject.size() > kMaxFieldLength || subheading.size() > kMaxFieldLength ||
      citations.size() > kMaxFieldLength)
    throw Failure(kErrorFieldTooLong);
  WriteFields(out, subject, subheading, citations);
}

std::string ClearProblemFlag(std::string_view citations) {
  std::string out;
  AppendClearedProblemFlag(out, citations);
  return out;
}

namespace {

// Whether the citations hold a number sign or a blank before a comma (what ClearProblemFlag
// changes).
bool HoldsFlagOrBlankBeforeComma(std::string_view citations) {
#if defined(__SSE2__)
  // Sixteen bytes at a time: a "#", or a "," whose byte before is a blank.
  bool blank_before = false;  // the byte before these sixteen
  for (std::size_t at = 0; at < citations.size(); at += 16) {
    const std::size_t n = citations.size() - at < 16 ? citations.size() - at : 16;
    const __m128i v = LoadUpTo16(citations.data() + at, n);
    const auto mask = [&v](char c) {
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
    };
    const unsigned blanks = mask(' ');
    if ((mask('#') | (mask(',') & (blanks << 1 | (blank_before ? 1u : 0u)))) != 0) return true;
    blank_before = (blanks >> 15) & 1u;
  }
  return false;
#else
  return citations.find('#') != std::string_view::npos ||
         citations.find(" ,") != std::string_view::npos;
#endif
}

}  // namespace

void AppendClearedProblemFlag(std::string& out, std::string_view citations) {
  if (!HoldsFlagOrBlankBeforeComma(citations)) {
    out.append(citations);
    return;
  }
  out.append(ReplaceAll(ReplaceAll(citations, "###", ""), " ,", ","));
}

}  // namespace vx
