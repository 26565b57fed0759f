// The records of one input of a merge, read and keyed ahead on a thread of its own: the thread
// fills two batches of records with their keys in turn, the merge takes them in order. What the
// merge sees is what it would see reading the file itself: the same records, the same failures at
// the same records, and the same offsets of the reader before and after each.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "files/batches_ahead.h"
#include "files/byte_reader.h"
#include "indexfile/index_record.h"
#include "indexfile/sort_key.h"
#include "merge/merge_records.h"

namespace vx {

class RecordFeed {
 public:
  // Reads `in` from where it stands: on a thread of its own when `ahead` (and a thread can be
  // had), else on the caller's, a batch at a time when the merge needs one. `in` is the feed's
  // until it goes (it is moved in, and back where it then stands).
  RecordFeed(ByteReader& in, const MergeKeyRules& rules, bool ahead);
  // Stops the thread wherever it is and waits for it.
  ~RecordFeed();
  RecordFeed(const RecordFeed&) = delete;
  RecordFeed& operator=(const RecordFeed&) = delete;

  // AtEndOfRecords of the reader, at this point of its records; what it would throw, it throws.
  bool AtEnd();
  // ReadRecordView of the reader, at this point: the next record (its views valid until the next
  // AtEnd or Read), or the failure of reading it (Failure 62 when none is left).
  void Read(RecordView& record);
  // The key of the record read last (valid as long as the record).
  std::string_view Key();
  // The reader's Offset at this point of its records.
  unsigned long long Offset() const { return take_.offset; }
  // No more keys are needed: the thread stops making them.
  void StopKeys() { keys_wanted_.store(false, std::memory_order_relaxed); }

 private:
  // A batch is one run of bytes, read in the order written: for each record a Head, then its line
  // as it stands (with the CR LF that ended it, when it was so ended) or, for a record without
  // such a line, its three fields one after the other, then its key.
  struct Head {
    unsigned long long start;  // the reader's offset with the blank lines before it skipped
    std::uint32_t length;      // the bytes taken for it from there
    std::uint32_t line_size;   // its line without the ending; 0: the fields stand alone
    std::uint32_t key_size;    // kNoKey when the key was not made
    std::uint16_t field_size[3];
    std::uint8_t with_end;  // the line is followed by its CR LF
  };
  static constexpr std::uint32_t kNoKey = 0xffffffffu;
  // How a batch ends after its records.
  enum class Ending {
    kMore,         // more batches follow
    kEnd,          // no record is left
    kFailedAtEnd,  // AtEndOfRecords failed
    kFailedRead,   // AtEndOfRecords told of a record, ReadRecordView failed
  };
  // Each on cache lines of its own, as are the two sides below: the thread writes one while the
  // merge reads another.
  struct alignas(64) Batch {
    std::string data;
    std::size_t records = 0;
    Ending ending = Ending::kMore;
    std::exception_ptr failure;
    unsigned long long offset = 0;  // kEnd: after the last blank lines; kFailedRead: before it
  };

  // Fills `batch` from the reader, with the records that fit or up to where they end or fail
  // (or fewer, when the feed stops); whether more follow.
  bool Fill(Batch& batch);
  // Reads the next record with its key into read_: false, with the batch's ending set, at the
  // end of the records or at a failure.
  bool ReadNext(Batch& batch);
  // The batch being taken, the next one waited for when it is used up.
  const Batch& Current();
  // Gives back the batch used up.
  void Advance();

  ByteReader& caller_in_;  // given back its reader when the feed goes
  const MergeKeyRules& rules_;
  const std::string path_;
  std::atomic<bool> keys_wanted_{true};

  // The reading side (the thread's, or the caller's without one).
  struct alignas(64) {
    ByteReader in;
    RecordView view;
    IndexRecord spill;
    std::string key;
    SortKeyCache key_cache;
    Head head{};
    bool held = false;  // the record read last is still to be put in a batch
  } read_;

  // The taking side (the merge's thread).
  struct alignas(64) {
    const Batch* batch = nullptr;  // the batch being taken, when there is one
    std::size_t at = 0;            // where its next record begins
    std::size_t left = 0;          // records not yet taken
    RecordView record;             // the record taken last, and its key
    std::string_view key;
    bool keyed = false;
    std::string own_key;  // a key the thread did not make
    unsigned long long offset = 0;
  } take_;

  BatchesAhead<Batch, 2> batches_;
};

}  // namespace vx
