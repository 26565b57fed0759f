/*
 * Holds one record back until an entry that compares differently, or Finish, shows that nothing
 * more can join it, then writes it. Equal entries must therefore arrive next to each other, and
 * the last record is written only if Finish is called.
 */
#include "sort/entry_combining.h"

#include <utility>

#include "indexfile/index_record.h"
#include "merge/combine_entry.h"

namespace vx {

void EntryCombiner::Put(const EntryView& entry) {
  if (pieces_) {
    if (!pending_ || CompareEntryViews(view_, entry) != 0) {
      if (pending_) WritePending();
      Hold(entry);
    }
    pages_.Add(entry.Citations());
    return;
  }
  if (pending_ && CompareEntryViews(view_, entry) == 0) {
    // Only the first join copies the held citations; later ones build on citations_.
    if (!combined_) citations_.assign(view_.Citations());
    citations_ = CombineCitations(std::move(citations_), entry.Citations());
    combined_ = true;
    return;
  }
  if (pending_) WritePending();
  Hold(entry);
}

// The caller's entry may be gone by the next Put, so the view is pointed at copies held here.
void EntryCombiner::Hold(const EntryView& entry) {
  key_.assign(entry.Key);
  line_.assign(entry.Line);
  view_ = entry;
  view_.Bytes = {};
  view_.Key = key_;
  view_.Line = line_;
  combined_ = false;
  pending_ = true;
}

void EntryCombiner::Finish() {
  if (pending_) WritePending();
}

void EntryCombiner::WritePending() {
  progress_.Poll();
  ++counts_.Written;
  progress_.Counted(counts_);
  pending_ = false;
  if (pieces_) {
    // The pieces were written once when they were read: they hold no quote, CR, LF or byte 0.
    pages_.Take(citations_, counts_.Notes, view_.Subject(), view_.Subheading());
    WriteReadFields(out_, view_.Subject(), view_.Subheading(), citations_);
    return;
  }
  if (!combined_) {
    if (IsProblemCase(view_.Citations())) ++counts_.Problems;
    out_.Write(line_);  // the line WriteIndexRecord wrote when the record was read
    return;
  }
  if (IsProblemCase(citations_)) ++counts_.Problems;
  const IndexRecord record{std::string(view_.Subject()), std::string(view_.Subheading()),
                           std::move(citations_)};
  WriteIndexRecord(out_, record);
  // The move above leaves the string in an unspecified state.
  citations_.clear();
}

}  // namespace vx
