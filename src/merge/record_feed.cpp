/*
 * Packs the records of a reader into batches of bytes and hands them out again one by one. Fill,
 * run through batches_, packs what ReadNext reads and keys; AtEnd and Read take from the batch
 * that Current holds, and Advance gives it back once used up. A failure met while filling travels
 * as the ending of its batch and is thrown again only after the records before it are taken. The
 * two sides share the batches and keys_wanted_, and keep their own state in read_ and take_.
 */
#include "merge/record_feed.h"

#include <cstddef>
#include <cstring>

#include "files/failure.h"

namespace vx {
namespace {

// A batch holds the records that fit in 64 KB (some hundreds), or one record that does not (a
// record is at most some 128 KB).
constexpr std::size_t kBatchBytes = 64 * 1024;

}  // namespace

RecordFeed::RecordFeed(ByteReader& in, const MergeKeyRules& rules, bool ahead)
    : caller_in_(in),
      rules_(rules),
      path_(in.Path()),
      read_{std::move(in), {}, {}, {}, {}, {}, false},
      batches_([this](Batch& batch) { return Fill(batch); }) {
  // Taken before Start, because from then on read_.in belongs to the filling side. It gives Offset
  // its value until the first AtEnd or Read.
  take_.offset = read_.in.Offset();
  batches_.Start(ahead);
}

RecordFeed::~RecordFeed() {
  // The thread may still be using read_.in, so it has to be stopped before the reader is moved
  // back. That reader can stand beyond the last record taken, as records are read ahead.
  batches_.Stop();
  caller_in_ = std::move(read_.in);
}

bool RecordFeed::Fill(Batch& batch) {
  batch.data.clear();
  // Clearing a string normally keeps its room, so a reused batch seldom allocates. The limit
  // tested below is the capacity, which may have grown for one large record.
  if (batch.data.capacity() < kBatchBytes) batch.data.reserve(kBatchBytes);
  batch.records = 0;
  batch.ending = Ending::kMore;
  batch.failure = nullptr;
  for (;;) {
    // A record that did not fit the previous batch is still in read_ and goes first into this one,
    // so none is lost or read twice.
    if (!read_.held) {
      // A stop leaves the ending at kMore and returns true; when ReadNext returns false it has set
      // another ending, and the result is false.
      if (batches_.Stopping() || !ReadNext(batch)) return batch.ending == Ending::kMore;
      read_.held = true;
    }
    const RecordView& view = read_.view;
    const std::size_t key_size = read_.head.key_size == kNoKey ? 0 : read_.key.size();
    const std::size_t size =
        sizeof(Head) + key_size +
        (view.Line.empty() ? view.Subject.size() + view.Subheading.size() + view.Citations.size()
         : view.LineWithEnd.empty() ? view.Line.size()
                                    : view.LineWithEnd.size());
    // A record that does not fit waits for the next batch (its views stay valid as long as the
    // reader is not used), unless it is the first.
    if (batch.records > 0 && batch.data.size() + size > batch.data.capacity()) return true;
    // The first record of a batch may outgrow the buffer, so appending can run out of memory; that
    // is passed on as a failed read of this record.
    try {
      batch.data.append(reinterpret_cast<const char*>(&read_.head), sizeof(Head));
      if (!view.Line.empty()) {
        batch.data.append(view.LineWithEnd.empty() ? view.Line : view.LineWithEnd);
      } else {
        batch.data.append(view.Subject);
        batch.data.append(view.Subheading);
        batch.data.append(view.Citations);
      }
      if (key_size != 0) batch.data.append(read_.key);
    } catch (...) {
      batch.ending = Ending::kFailedRead;
      batch.failure = std::current_exception();
      batch.offset = read_.head.start;
      return false;
    }
    read_.held = false;
    ++batch.records;
  }
}

bool RecordFeed::ReadNext(Batch& batch) {
  // What the merge would do reading the file itself: look for the end of the records, then read
  // the record; either may fail, and the merge learns of it when it gets there.
  try {
    if (AtEndOfRecords(read_.in)) {
      batch.ending = Ending::kEnd;
      batch.offset = read_.in.Offset();
      return false;
    }
  } catch (...) {
    batch.ending = Ending::kFailedAtEnd;
    batch.failure = std::current_exception();
    return false;
  }
  // Taken after AtEndOfRecords has skipped the blank lines, so they count neither in the record's
  // start nor in its length.
  const unsigned long long start = read_.in.Offset();
  try {
    const RecordView& view = read_.view;
    ReadRecordView(read_.in, read_.view, read_.spill);
    Head& head = read_.head;
    head.start = start;
    head.length = static_cast<std::uint32_t>(read_.in.Offset() - start);
    head.line_size = static_cast<std::uint32_t>(view.Line.size());
    head.field_size[0] = static_cast<std::uint16_t>(view.Subject.size());
    head.field_size[1] = static_cast<std::uint16_t>(view.Subheading.size());
    head.field_size[2] = static_cast<std::uint16_t>(view.Citations.size());
    head.with_end = view.LineWithEnd.empty() ? 0 : 1;
    // kNoKey rather than 0 marks a missing key, since a key that was made may be empty.
    head.key_size = kNoKey;
    // Relaxed order is enough: seeing the flag late costs only an unneeded key, and Key makes one
    // that is missing.
    if (keys_wanted_.load(std::memory_order_relaxed)) {
      MakeSortKeyInto(read_.key, view.Subject, view.Subheading, rules_.Parameters, rules_.Words,
                      rules_.Table, &read_.key_cache);
      head.key_size = static_cast<std::uint32_t>(read_.key.size());
    }
  } catch (...) {
    batch.ending = Ending::kFailedRead;
    batch.failure = std::current_exception();
    batch.offset = start;
    return false;
  }
  return true;
}

const RecordFeed::Batch& RecordFeed::Current() {
  if (take_.batch == nullptr) {
    take_.batch = &batches_.Next();
    take_.at = 0;
    take_.left = take_.batch->records;
  }
  return *take_.batch;
}

// The views of the last record and key point into this batch, so it is given back only when AtEnd
// or Read moves on, not when its last record is taken.
void RecordFeed::Advance() {
  take_.batch = nullptr;
  batches_.GiveBack();
}

bool RecordFeed::AtEnd() {
  for (;;) {
    const Batch& batch = Current();
    if (take_.left > 0) {
      // Copied by bytes because a Head may lie unaligned in the batch. Offset thus moves past the
      // blank lines, as it would after AtEndOfRecords on the reader.
      std::memcpy(&take_.offset, batch.data.data() + take_.at + offsetof(Head, start),
                  sizeof take_.offset);
      return false;
    }
    switch (batch.ending) {
      case Ending::kMore:
        Advance();
        break;
      case Ending::kEnd:
        take_.offset = batch.offset;
        return true;
      case Ending::kFailedAtEnd:
        std::rethrow_exception(batch.failure);
      // Answers that a record is there, so the failure comes out of the Read that follows. The
      // batch is kept, and asking again gives the same answer.
      case Ending::kFailedRead:
        take_.offset = batch.offset;
        return false;
    }
  }
}

void RecordFeed::Read(RecordView& record) {
  for (;;) {
    const Batch& batch = Current();
    if (take_.left > 0) {
      Head head;
      const char* p = batch.data.data() + take_.at;
      std::memcpy(&head, p, sizeof head);
      p += sizeof head;
      const std::size_t s0 = head.field_size[0];
      const std::size_t s1 = head.field_size[1];
      const std::size_t s2 = head.field_size[2];
      std::size_t size;
      if (head.line_size != 0) {
        // "Subject","Subheading","Citations"
        record.Line = std::string_view(p, head.line_size);
        record.LineWithEnd =
            head.with_end ? std::string_view(p, head.line_size + 2) : std::string_view();
        // The steps of 1 and 3 pass the opening quote and each `","`. For `"ab","c","5"` the sizes
        // 2, 1 and 1 put the fields at 1, 6 and 10.
        record.Subject = std::string_view(p + 1, s0);
        record.Subheading = std::string_view(p + 1 + s0 + 3, s1);
        record.Citations = std::string_view(p + 1 + s0 + 3 + s1 + 3, s2);
        size = head.line_size + (head.with_end ? 2 : 0);
      } else {
        record = RecordView{std::string_view(p, s0),
                            std::string_view(p + s0, s1),
                            std::string_view(p + s0 + s1, s2),
                            {},
                            {}};
        size = s0 + s1 + s2;
      }
      p += size;
      take_.keyed = head.key_size != kNoKey;
      if (take_.keyed) {
        take_.key = std::string_view(p, head.key_size);
        p += head.key_size;
      }
      take_.record = record;
      take_.at = static_cast<std::size_t>(p - batch.data.data());
      --take_.left;
      // With a start of 100 and a length of 14 the offset becomes 114, where the reader stood
      // after this record.
      take_.offset = head.start + head.length;
      return;
    }
    switch (batch.ending) {
      case Ending::kMore:
        Advance();
        break;
      case Ending::kEnd:
        // Reading past the end fails here without touching the reader, which may be in use by the
        // thread; hence the copy of its path.
        throw Failure(kErrorPastEnd, path_);
      case Ending::kFailedAtEnd:
      case Ending::kFailedRead:
        std::rethrow_exception(batch.failure);
    }
  }
}

std::string_view RecordFeed::Key() {
  if (!take_.keyed) {
    // Made on the taking side from the record kept by Read, and without read_.key_cache, which
    // belongs to the filling side. Setting `keyed` makes a second call return the same key.
    MakeSortKeyInto(take_.own_key, take_.record.Subject, take_.record.Subheading, rules_.Parameters,
                    rules_.Words, rules_.Table);
    take_.key = take_.own_key;
    take_.keyed = true;
  }
  return take_.key;
}

}  // namespace vx
