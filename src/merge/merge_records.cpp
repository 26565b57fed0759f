// The merge loop over two sorted files, and the copy of the rest of each.
#include "merge/merge_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "files/failure.h"
#include "indexfile/index_record.h"
#include "merge/merge_citations.h"

namespace vx {
namespace {

// One input file in the merge: its current record (as views valid until the file is read
// again), the key of it once it is made, and whether the record is still to be written
// (pending) or the file needs a new one.
struct Input {
  ByteReader& in;
  std::uint64_t& read;
  RecordView record;
  IndexRecord spill;
  std::string key;
  SortKeyCache key_cache;
  bool pending = false;
  bool keyed = false;  // `key` is the key of `record`
};

class Merger {
 public:
  Merger(ByteReader& in1, ByteReader& in2, ByteSink& out, const MergeKeyRules& rules,
         RunProgress& progress)
      : in1_(in1), in2_(in2), out_(out), rules_(rules), progress_(progress) {}

  MergeCounts counts;

  void Read(Input& f) {
    progress_.Poll();
    ++f.read;
    counts.BytesRead = in1_.Offset() + in2_.Offset();
    progress_.Counted(counts);
    ReadRecordView(f.in, f.record, f.spill);
    f.pending = true;
    f.keyed = false;
  }

  // The key of the current record, made when it is first needed.
  const std::string& Key(Input& f) {
    if (!f.keyed) {
      MakeSortKeyInto(f.key, f.record.Subject, f.record.Subheading, rules_.Parameters, rules_.Words,
                      rules_.Table, &f.key_cache);
      f.keyed = true;
    }
    return f.key;
  }

  // Writes the record as it was read.
  void Write(Input& f) {
    Counted(f.record.Citations);
    WriteRecordView(out_, f.record);
    f.pending = false;
  }

  // The same entry in both files: one record with the citations of both, written from `a`.
  void Combine(Input& a, Input& b) {
    joined_.assign(a.record.Citations);
    joined_.append(", ");
    AppendClearedProblemFlag(joined_, b.record.Citations);
    MergeCitations(joined_, work_, merged_);
    if (merged_.Overflow) throw Failure(kErrorExcessCitations);
    Counted(merged_.Citations);
    WriteReadFields(out_, a.record.Subject, a.record.Subheading, merged_.Citations);
    a.pending = false;
    b.pending = false;
  }

  // The pending record of a file, then the rest of it, unchanged and without keys.
  void CopyRest(Input& f) {
    if (f.pending) Write(f);
    while (!AtEndOfRecords(f.in)) {
      Read(f);
      Write(f);
    }
  }

 private:
  // A record about to be written with these citations.
  void Counted(std::string_view citations) {
    progress_.Poll();
    ++counts.Written;
    counts.BytesRead = in1_.Offset() + in2_.Offset();
    progress_.Counted(counts);
    if (IsProblemCase(citations)) ++counts.Problems;
  }

  ByteReader& in1_;
  ByteReader& in2_;
  ByteSink& out_;
  const MergeKeyRules& rules_;
  RunProgress& progress_;
  std::string joined_;
  CitationWork work_;
  CitationMerge merged_;
};

// Subject + "\" + Subheading of a against that of b, byte by byte, without joining them.
int CompareRawText(const RecordView& a, const RecordView& b) {
  const std::string_view a_parts[] = {a.Subject, "\\", a.Subheading};
  const std::string_view b_parts[] = {b.Subject, "\\", b.Subheading};
  std::size_t i = 0, j = 0;    // parts
  std::size_t ai = 0, bj = 0;  // bytes within them
  for (;;) {
    while (i < 3 && ai == a_parts[i].size()) ++i, ai = 0;
    while (j < 3 && bj == b_parts[j].size()) ++j, bj = 0;
    if (i == 3 || j == 3) return (i == 3 ? 0 : 1) - (j == 3 ? 0 : 1);
    const std::size_t n = std::min(a_parts[i].size() - ai, b_parts[j].size() - bj);
    const int c = std::memcmp(a_parts[i].data() + ai, b_parts[j].data() + bj, n);
    if (c != 0) return c;
    ai += n;
    bj += n;
  }
}

}  // namespace

MergeCounts MergeIndexRecords(ByteReader& in1, ByteReader& in2, ByteSink& out,
                              const MergeKeyRules& rules, RunProgress& progress) {
  Merger m(in1, in2, out, rules, progress);
  Input a{in1, m.counts.Read1, {}, {}, {}, {}};
  Input b{in2, m.counts.Read2, {}, {}, {}, {}};
  // A file whose record is not pending needs a new one. A file without any record fails on its
  // first read (62) while the other file still has records.
  while ((!a.pending && !AtEndOfRecords(a.in)) || (!b.pending && !AtEndOfRecords(b.in))) {
    if (!a.pending) m.Read(a);
    if (!b.pending) m.Read(b);
    // The same subject and subheading have the same key and the same raw text: no key is made
    // for the entries found in both files.
    int order = 0;
    if (a.record.Subject != b.record.Subject || a.record.Subheading != b.record.Subheading) {
      order = CompareSortKeys(m.Key(a), m.Key(b));
      if (order == 0) order = CompareRawText(a.record, b.record);
    }
    if (order < 0) {
      m.Write(a);
    } else if (order > 0) {
      m.Write(b);
    } else {
      m.Combine(a, b);
      if (AtEndOfRecords(a.in) || AtEndOfRecords(b.in)) break;
    }
  }
  m.CopyRest(a);
  m.CopyRest(b);
  return m.counts;
}

}  // namespace vx
