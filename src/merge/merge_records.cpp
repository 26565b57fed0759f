// The merge loop over two sorted files, and the copy of the rest of each.
#include "merge/merge_records.h"

#include <string>

#include "indexfile/index_record.h"
#include "merge/combine_entry.h"
#include "merge/entry_order.h"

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

  // What the order looks at in the current record of a file, its key made.
  EntryOrderView OrderOf(Input& f) { return {Key(f), f.record.Subject, f.record.Subheading}; }

  // Writes the record as it was read.
  void Write(Input& f) {
    Counted(f.record.Citations);
    WriteRecordView(out_, f.record);
    f.pending = false;
  }

  // The same entry in both files: one record with the citations of both, written from `a`.
  void Combine(Input& a, Input& b) {
    CombineCitationsInto(a.record.Citations, b.record.Citations, joined_, work_, merged_);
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
    // The same subject and subheading are the same entry: no key is made for the entries found
    // in both files.
    int order = 0;
    if (a.record.Subject != b.record.Subject || a.record.Subheading != b.record.Subheading) {
      order = CompareEntries(m.OrderOf(a), m.OrderOf(b));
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
