// Reading and writing record lines, and the problem flag of the citations.
#include "indexfile/index_record.h"

#include "files/failure.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

// One item being read: blanks outside quotes at its start are skipped, those at its end are only
// counted until a later byte shows they stand inside the item.
struct ItemBuilder {
  std::string* out;
  bool started = false;
  std::size_t pending_blanks = 0;

  void Append(ByteReader& in, char c) {
    if (pending_blanks > 0) {
      if (out->size() + pending_blanks > kMaxFieldLength)
        throw Failure(kErrorFieldTooLong, in.Path());
      out->append(pending_blanks, ' ');
      pending_blanks = 0;
    }
    if (out->size() >= kMaxFieldLength) throw Failure(kErrorFieldTooLong, in.Path());
    out->push_back(c);
  }
};

void CheckWritable(const std::string& field) {
  if (field.size() > kMaxFieldLength) throw Failure(kErrorFieldTooLong);
  for (const char c : field) {
    if (c == '\0') throw Failure(kErrorNulInRecord);
    if (c == '"' || c == '\r' || c == '\n') throw Failure(kErrorUnwritableField);
  }
}

}  // namespace

bool AtEndOfRecords(ByteReader& in) {
  for (;;) {
    const int c = in.Peek();
    if (c < 0) return true;
    if (c != ' ' && c != '\r' && c != '\n') return false;
    in.Get();
  }
}

void ReadIndexRecord(ByteReader& in, IndexRecord& record) {
  if (AtEndOfRecords(in)) throw Failure(kErrorPastEnd, in.Path());
  record.Subject.clear();
  record.Subheading.clear();
  record.Citations.clear();
  std::string* const fields[] = {&record.Subject, &record.Subheading, &record.Citations};
  int item = 0;
  ItemBuilder b{fields[0]};
  bool quoted = false;
  for (;;) {
    const int c = in.Get();
    if (c == 0) throw Failure(kErrorNulInRecord, in.Path());
    if (quoted) {
      if (c < 0 || c == '\r' || c == '\n') throw Failure(kErrorOpenQuote, in.Path());
      if (c == '"')
        quoted = false;
      else
        b.Append(in, static_cast<char>(c));
      continue;
    }
    if (c < 0 || c == '\n') return;
    if (c == '\r') {
      if (in.Peek() == '\n') in.Get();
      return;
    }
    switch (c) {
      case ' ':
        if (b.started) ++b.pending_blanks;
        break;
      case '"':
        b.started = true;
        quoted = true;
        if (b.pending_blanks > 0) {
          // The blanks before an opening quote stand inside the item.
          if (b.out->size() + b.pending_blanks > kMaxFieldLength)
            throw Failure(kErrorFieldTooLong, in.Path());
          b.out->append(b.pending_blanks, ' ');
          b.pending_blanks = 0;
        }
        break;
      case ',':
        if (item < 2) {
          b = ItemBuilder{fields[++item]};
          break;
        }
        [[fallthrough]];
      default:
        b.started = true;
        b.Append(in, static_cast<char>(c));
    }
  }
}

void WriteIndexRecord(ByteSink& out, const IndexRecord& record) {
  CheckWritable(record.Subject);
  CheckWritable(record.Subheading);
  CheckWritable(record.Citations);
  out.Write("\"");
  out.Write(record.Subject);
  out.Write("\",\"");
  out.Write(record.Subheading);
  out.Write("\",\"");
  out.Write(record.Citations);
  out.Write("\"\r\n");
}

bool IsProblemCase(std::string_view citations) {
  return citations.substr(0, 4) == "### ";
}

std::string ClearProblemFlag(std::string_view citations) {
  return ReplaceAll(ReplaceAll(citations, "###", ""), " ,", ",");
}

}  // namespace vx
