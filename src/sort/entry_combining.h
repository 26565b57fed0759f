// The last stage of a sort: the entries, in the order of the sorted file, become its records.
// The records of one entry (equal keys and raw texts) come in input order and become one record,
// exactly as the merge combines an entry found in both of its files.
#pragma once

#include <cstdint>
#include <string>

#include "files/byte_writer.h"
#include "files/run_progress.h"
#include "sort/entry_stream.h"
#include "sort/page_pieces.h"
#include "sort/reading_notes.h"

namespace vx {

// Records read from the input (Read1) and written (Written), of these the problem cases, and the
// runs the records were sorted in (1 when they all fitted in memory, 0 without records).
struct SortCounts : RunCounts {
  std::uint64_t Problems = 0;
  std::uint64_t Runs = 0;
  ReadingNotes Notes;  // what was taken otherwise than it stands
  // Records that went into another record.
  std::uint64_t Combined() const { return Read1 - Written; }
};

class EntryCombiner : public EntrySink {
 public:
  // `progress` is told each record written (Written), before it is written. With `pieces` the
  // citations of every record are pieces of a page list (page_pieces.h), made into the list of
  // their entry.
  EntryCombiner(ByteSink& out, SortCounts& counts, RunProgress& progress, bool pieces = false)
      : out_(out), counts_(counts), progress_(progress), pieces_(pieces) {}
  // An entry of the same entry as the one before goes into it: its citations are combined with
  // CombineCitations (219 when there are too many), or its piece is added to the page list. Any
  // other entry writes the one before.
  void Put(const EntryView& entry) override;
  // Writes the last record.
  void Finish();

 private:
  // Holds `entry` as the pending record.
  void Hold(const EntryView& entry);
  void WritePending();

  ByteSink& out_;
  SortCounts& counts_;
  RunProgress& progress_;
  bool pieces_;
  PageList pages_;
  bool pending_ = false;
  std::string key_, line_;  // of the pending record, as it was read
  EntryView view_;          // the pending record's entry, over key_ and line_
  bool combined_ = false;   // other records went into it: its citations are citations_
  std::string citations_;
};

}  // namespace vx
