// The records of an index file laid out one at a time through a layout state (made by
// BeginLayout): all of them, from where the reader stands, or one part of a regular file laid out
// in parts (layout_engine.h), each on a state of its own: the records from the first that starts a
// new subject after the part's own byte, up to the first that starts a new subject after the next
// part's byte. Part by part, the layout tells its sink and its progress what the one layout of all
// the records tells them (the counts from where the part before left them, a subject break
// perhaps again). The progress is polled before each record is read and told the records read
// (Read1) and the bytes read once each record is laid out.
#pragma once

#include <cstdint>
#include <string>

#include "files/byte_reader.h"
#include "files/run_progress.h"
#include "format/layout_engine.h"
#include "indexfile/index_record.h"

namespace vx {

// The byte of the part after the last.
inline constexpr unsigned long long kNoNextPart = ~0ull;

class RecordLayout {
 public:
  // The records of `in`, from its first record to the end, or to before the part that begins at
  // `next`.
  RecordLayout(ByteReader& in, LayoutState& state, RunProgress& progress,
               unsigned long long next = kNoNextPart)
      : in_(in), state_(state), progress_(progress), next_(next) {}

  // Any part but the first, `in` standing just before its own byte: passes the records that
  // belong to the part before (those whose lines start before the part's byte, and then those of
  // the same subject), to the part's first record. False when there is none (the records end first,
  // or one cannot be read: the part before reads as far). `most`: the bytes to look through for
  // a line start.
  bool FindStart(unsigned long long most);
  // Where the part's first record starts (after FindStart), and where the record it stopped
  // before starts (once LayOutNext gave false and the records did not end in it).
  unsigned long long Start() const { return start_; }
  unsigned long long Stop() const { return stop_; }
  // The counts from which the part's own go on: the bytes read up to its first record.
  RunCounts CountsBefore() const { return before_; }

  // Lays out the next record; at the end of the part, or of the records (having handed on the
  // held-back run-in paragraph), false. Read and write failures throw a Failure.
  bool LayOutNext();
  // The records laid out.
  std::int64_t Records() const { return static_cast<std::int64_t>(run_.Read1); }
  // Whether the records ended in the part (else it stopped before the next part's first record).
  bool EndedTheRecords() const { return records_ended_; }

 private:
  ByteReader& in_;
  LayoutState& state_;
  RunProgress& progress_;
  const unsigned long long next_;
  RunCounts run_, before_;
  IndexRecord spill_;
  RecordView record_;
  unsigned long long start_ = 0, stop_ = 0;
  bool first_read_ = false;  // record_ is the part's first record, read by FindStart
  bool past_next_ = false;   // a record at or after the next part's byte was read
  bool ended_ = false, records_ended_ = false;
};

}  // namespace vx
