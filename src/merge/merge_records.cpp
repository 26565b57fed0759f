// The merge loop over two sorted files, and the copy of the rest of each.
//
// Reading a record and making its key are the most of the work on it. When both files can be
// read without waiting on another program (files on disk, data in memory) and are not small,
// each is read and keyed ahead on a thread of its own (RecordFeed, two batches of records in
// turn), and this thread only compares, writes and combines; a pipe or a terminal is read here,
// a record at a time as it is needed, so that nothing is read before the merge wants it. Either
// way the merge does the same: the same records written, the same counts and offsets told, the
// same failure at the same record.
#include "merge/merge_records.h"

#include <string>
#include <thread>

#include "indexfile/index_record.h"
#include "merge/combine_entry.h"
#include "merge/entry_order.h"
#include "merge/record_feed.h"

namespace vx {
namespace {

// A file read by the merge itself: each key made when it is first needed.
class InStepSource {
 public:
  InStepSource(ByteReader& in, const MergeKeyRules& rules) : in_(in), rules_(rules) {}
  bool AtEnd() { return AtEndOfRecords(in_); }
  void Read(RecordView& record) {
    ReadRecordView(in_, record, spill_);
    keyed_ = false;
  }
  std::string_view Key(const RecordView& record) {
    if (!keyed_) {
      MakeSortKeyInto(key_, record.Subject, record.Subheading, rules_.Parameters, rules_.Words,
                      rules_.Table, &key_cache_);
      keyed_ = true;
    }
    return key_;
  }
  unsigned long long Offset() const { return in_.Offset(); }
  void StopKeys() {}

 private:
  ByteReader& in_;
  const MergeKeyRules& rules_;
  IndexRecord spill_;
  std::string key_;
  SortKeyCache key_cache_;
  bool keyed_ = false;  // `key_` is the key of the record read last
};

// A file read ahead (RecordFeed), its keys made as it was read.
class AheadSource {
 public:
  AheadSource(ByteReader& in, const MergeKeyRules& rules, bool thread) : feed_(in, rules, thread) {}
  bool AtEnd() { return feed_.AtEnd(); }
  void Read(RecordView& record) { feed_.Read(record); }
  std::string_view Key(const RecordView&) { return feed_.Key(); }
  unsigned long long Offset() const { return feed_.Offset(); }
  void StopKeys() { feed_.StopKeys(); }

 private:
  RecordFeed feed_;
};

// One input file in the merge: its current record (as views valid until the file is read
// again), and whether the record is still to be written (pending) or the file needs a new one.
template <typename Source>
struct Input {
  Source& in;
  std::uint64_t& read;
  RecordView record;
  bool pending = false;
};

template <typename Source>
class Merger {
 public:
  using File = Input<Source>;
  Merger(Source& in1, Source& in2, ByteSink& out, RunProgress& progress)
      : in1_(in1), in2_(in2), out_(out), progress_(progress) {}

  MergeCounts counts;

  void Read(File& f) {
    progress_.Poll();
    ++f.read;
    counts.BytesRead = in1_.Offset() + in2_.Offset();
    progress_.Counted(counts);
    f.in.Read(f.record);
    f.pending = true;
  }

  // What the order looks at in the current record of a file, its key made.
  EntryOrderView OrderOf(File& f) {
    return {f.in.Key(f.record), f.record.Subject, f.record.Subheading};
  }

  // Writes the record as it was read.
  void Write(File& f) {
    Counted(f.record.Citations);
    WriteRecordView(out_, f.record);
    f.pending = false;
  }

  // The same entry in both files: one record with the citations of both, written from `a`.
  void Combine(File& a, File& b) {
    CombineCitationsInto(a.record.Citations, b.record.Citations, joined_, work_, merged_);
    Counted(merged_.Citations);
    WriteReadFields(out_, a.record.Subject, a.record.Subheading, merged_.Citations);
    a.pending = false;
    b.pending = false;
  }

  // The pending record of a file, then the rest of it, unchanged and without keys.
  void CopyRest(File& f) {
    f.in.StopKeys();
    if (f.pending) Write(f);
    while (!f.in.AtEnd()) {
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

  Source& in1_;
  Source& in2_;
  ByteSink& out_;
  RunProgress& progress_;
  std::string joined_;
  CitationWork work_;
  CitationMerge merged_;
};

// The bytes of the two files together from which reading ahead pays for its threads.
constexpr unsigned long long kAheadFrom = 512 * 1024;

template <typename Source>
MergeCounts MergeRecords(Source& in1, Source& in2, ByteSink& out, RunProgress& progress) {
  Merger<Source> m(in1, in2, out, progress);
  Input<Source> a{in1, m.counts.Read1, {}};
  Input<Source> b{in2, m.counts.Read2, {}};
  // A file whose record is not pending needs a new one. A file without any record fails on its
  // first read (62) while the other file still has records.
  while ((!a.pending && !a.in.AtEnd()) || (!b.pending && !b.in.AtEnd())) {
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
      if (a.in.AtEnd() || b.in.AtEnd()) break;
    }
  }
  m.CopyRest(a);
  m.CopyRest(b);
  return m.counts;
}

}  // namespace

MergeCounts MergeIndexRecords(ByteReader& in1, ByteReader& in2, ByteSink& out,
                              const MergeKeyRules& rules, RunProgress& progress,
                              MergeReading reading) {
  if (reading == MergeReading::kChosen) {
    unsigned long long left1 = 0;
    unsigned long long left2 = 0;
    reading = std::thread::hardware_concurrency() > 1 && in1.ReadsWithoutWaiting(&left1) &&
                      in2.ReadsWithoutWaiting(&left2) && left1 + left2 >= kAheadFrom
                  ? MergeReading::kAhead
                  : MergeReading::kInStep;
  }
  if (reading == MergeReading::kInStep) {
    InStepSource a(in1, rules);
    InStepSource b(in2, rules);
    return MergeRecords(a, b, out, progress);
  }
  const bool threads = reading == MergeReading::kAhead;
  AheadSource a(in1, rules, threads);
  AheadSource b(in2, rules, threads);
  return MergeRecords(a, b, out, progress);
}

}  // namespace vx
