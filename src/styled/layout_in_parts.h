// The records of a regular file laid out in parts (format/record_layout.h), several at once, each
// on a thread of its own, while the writer's thread replays the calls each part recorded, part
// after part in the order of the file: what the writer and the progress are told is what the one
// layout of all the records would tell them. A part's calls wait in a few batches at most, so that
// the memory stays the same whatever the file's size.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/byte_reader.h"
#include "format/format_settings.h"
#include "format/layout_engine.h"
#include "indexfile/sort_key.h"
#include "locators/locator_style.h"
#include "styled/letter_headings.h"
#include "styled/recorded_calls.h"

namespace vx {

class LayoutInParts {
 public:
  // How the file is laid out in parts: `reopen` opens it anew, from its start, for each part but
  // the first; a part has about `bytes` bytes; `threads` lay out parts at once.
  struct Parts {
    std::function<ByteReader()> reopen;
    unsigned long long bytes = 1u << 18;
    unsigned threads = 3;
  };
  // Whether the records of `in` (standing at the first) are worth laying out in those parts: a
  // regular file of at least two parts, with two threads or more.
  static bool WorthParts(const ByteReader& in, const Parts& parts);

  // Starts laying out the records of `in` (taken in as the first part's reader) as BeginLayout
  // and LayOutAllRecords would under `settings`, `locators`, `breaks` and `fold` (all of which
  // must stay while the object lives). With `headings`, the heading letter of each new subject
  // is worked out with the part and given to `headings` as the subject is replayed.
  LayoutInParts(ByteReader& in, const Parts& parts, const FormatSettings& settings,
                const LocatorStyle& locators, SubjectBreakState breaks, const FoldTable& fold,
                LetterHeadings* headings = nullptr);
  // Stops the threads after the batch each is recording, waits for them, and gives `in` back
  // a reader: the one that read the records to their end, when the replay came that far.
  ~LayoutInParts();
  LayoutInParts(const LayoutInParts&) = delete;
  LayoutInParts& operator=(const LayoutInParts&) = delete;

  // Whether a thread could be had to lay out the parts; without one, nothing is done and the
  // object gives `in` back as it took it.
  bool Started() const { return !threads_.empty(); }

  // Replays the next batch to `sink` and `progress`: false once the last has been replayed. A
  // failure of the layout is thrown once the calls before it are replayed.
  bool Replay(ParagraphSink& sink, RunProgress& progress);
  // The records laid out, once Replay has given false.
  std::int64_t Records() const { return static_cast<std::int64_t>(replay_.Counts().Read1); }

 private:
  struct Part {
    std::deque<std::string> batches;  // recorded and not yet replayed, each its calls exactly
    bool begun = false;               // its first record is known (`found`, `start`)
    bool found = false;               // it has a first record
    bool done = false;                // no more batches come
    bool ended_records = false;       // the records ended in it, or failed (with `failure`)
    std::exception_ptr failure;
    unsigned long long start = 0, stop = 0;
    std::optional<ByteReader> reader;  // its reader, once done
    std::exception_ptr broken;         // what kept its thread from laying it out at all
  };

  bool Stopping() const { return stopping_.load(std::memory_order_relaxed); }
  void Work();
  void LayOut(std::size_t number, Part& part);
  // Hands on the batch recorded into `batch` (its first `used` bytes) and gives the next one to
  // record into; false when the threads are to stop.
  bool Hand(Part& part, std::string& batch, std::size_t used);
  std::string FreeBatch();

  ByteReader& caller_in_;
  std::optional<ByteReader> first_;  // the first part's reader, until its thread takes it
  const Parts parts_;
  const FormatSettings& settings_;
  const LocatorStyle& locators_;
  const SubjectBreakState breaks_;
  const FoldTable& fold_;
  LetterHeadings* const headings_;         // the writer's
  std::optional<LetterHeadings> letters_;  // what the parts' copies are made from
  std::string path_;                       // the file's name in failures
  std::size_t ahead_ = 0;                  // the parts laid out ahead of the one replayed
  unsigned long long from_ = 0;            // the first record's byte
  std::size_t count_ = 0;                  // the parts
  std::optional<FileId> file_;             // the file each part's reader must read

  // The parts begun and not yet replayed, the oldest first, and the free batches: the mutex's.
  std::mutex mutex_;
  // The replaying side waits for a batch recorded, a part begun or done; the threads wait for room
  // in their part's batches, a part replayed (so that another may begin), or the end.
  std::condition_variable to_replay_;
  std::condition_variable to_lay_out_;
  std::deque<Part> begun_;
  std::size_t replaying_ = 0;  // the number of begun_.front()
  std::size_t next_ = 0;       // the part a thread begins next
  std::vector<std::string> free_;
  std::atomic<bool> stopping_{false};

  CallReplay replay_;  // the replaying side's
  std::string replayed_;
  unsigned long long last_stop_ = 0;  // where the part replayed last stopped
  std::vector<std::thread> threads_;
};

}  // namespace vx
