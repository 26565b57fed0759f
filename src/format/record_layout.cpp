#include "format/record_layout.h"

#include "files/failure.h"
#include "files/line_parts.h"

namespace vx {

bool RecordLayout::FindStart(unsigned long long most) {
  try {
    if (!NextFullLineStart(in_, most)) return false;
    bool noted = false;
    for (;;) {
      if (AtEndOfRecords(in_)) return false;
      const unsigned long long start = in_.Offset();
      ReadRecordView(in_, record_, spill_);
      if (noted && StartsNewSubject(state_, record_.Subject)) {
        start_ = start;
        first_read_ = true;
        return true;
      }
      // The record is the part's before: the subject of the last such one is the one this part's
      // first record is new after.
      if (start >= next_) past_next_ = true;
      NoteSubjectBefore(state_, record_.Subject);
      noted = true;
      before_.BytesRead = in_.Offset();
    }
  } catch (const Failure&) {
    return false;
  }
}

bool RecordLayout::LayOutNext() {
  if (ended_) return false;
  unsigned long long start = start_;
  // The one layout polls before each record; for the first record of a part, the part before
  // polled, before it wrote the end of its last subject.
  const bool polled = first_read_;
  if (first_read_) {
    first_read_ = false;
  } else {
    if (AtEndOfRecords(in_)) {
      ended_ = records_ended_ = true;
      FlushPendingLine(state_);
      return false;
    }
    start = in_.Offset();
    try {
      ReadRecordView(in_, record_, spill_);
    } catch (const Failure&) {
      // The one layout polls before it reads the record that fails.
      progress_.Poll();
      throw;
    }
  }
  if (start >= next_) {
    if (past_next_ && StartsNewSubject(state_, record_.Subject)) {
      // The next part's first record.
      ended_ = true;
      stop_ = start;
      if (run_.Read1 > 0) {
        progress_.Poll();
        EndLayoutPart(state_);
      }
      return false;
    }
    past_next_ = true;
  }
  if (!polled) progress_.Poll();
  ++run_.Read1;
  LayOutRecord(state_, record_.Subject, record_.Subheading, record_.Citations);
  run_.BytesRead = in_.Offset();
  ShowRecordProgress(state_, run_);
  return true;
}

}  // namespace vx
