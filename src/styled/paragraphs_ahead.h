// The paragraphs of a styled file laid out ahead on a thread of its own: the thread reads the
// records and lays them out, writing down in batches what the layout tells its paragraph sink and
// its progress; the program's thread replays each batch to the styled writer and to the progress,
// so that making the file's text overlaps the layout. The writer and the progress see what they
// would see were the layout theirs: the same calls in the same order, and a failure of the layout
// (a record that cannot be read, a paragraph too long) thrown after the calls that came before it.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "files/batches_ahead.h"
#include "files/byte_reader.h"
#include "files/run_progress.h"
#include "format/format_settings.h"
#include "format/layout_engine.h"
#include "format/print_file_writer.h"
#include "indexfile/sort_key.h"
#include "locators/locator_style.h"
#include "styled/layout_in_parts.h"
#include "styled/recorded_calls.h"

namespace vx {

class ParagraphsAhead {
 public:
  // Lays out the records of `in`, from where it stands, as BeginLayout and LayOutAllRecords would
  // under `settings`, `breaks` and `fold`: on a thread of its own when `ahead` (and a thread can
  // be had), else on the caller's, a batch at a time as Replay asks for one. A regular file that
  // `parts` can open again, and that is worth it, is laid out in parts on several threads at once
  // (LayoutInParts) instead. `in` is the layout's until the object goes (it is moved in, and back
  // where it then stands).
  // With `headings`, the heading letter of each new subject is worked out on the layout's side and
  // given to `headings` as the subject is replayed.
  ParagraphsAhead(ByteReader& in, const FormatSettings& settings, const LocatorStyle& locators,
                  SubjectBreakState breaks, const FoldTable& fold, bool ahead = true,
                  const LayoutInParts::Parts& parts = {}, LetterHeadings* headings = nullptr);
  // Stops the thread after the record it lays out, waits for it, and gives back the reader.
  ~ParagraphsAhead();
  ParagraphsAhead(const ParagraphsAhead&) = delete;
  ParagraphsAhead& operator=(const ParagraphsAhead&) = delete;

  // Replays the next batch to `sink` and `progress`: false once the last has been replayed (the
  // layout has ended). A failure of the layout is thrown once the calls before it are replayed.
  bool Replay(ParagraphSink& sink, RunProgress& progress);
  // The records laid out, once Replay has given false.
  std::int64_t Records() const { return in_parts_ ? in_parts_->Records() : records_; }
  // Whether the records are laid out in parts.
  bool InParts() const { return in_parts_.has_value(); }

 private:
  struct Batch {
    std::string calls;  // its first `used` bytes
    std::size_t used = 0;
    bool last = false;  // the layout ended in it (or failed, with `failure`)
    std::exception_ptr failure;
  };

  // Lays out records into `batch` until it is full, or to the end of the layout or its failure
  // (or fewer, when the thread is to stop); whether more follow.
  bool Fill(Batch& batch);

  // Each side on cache lines of its own (as is each batch): the thread writes one while the
  // program's thread reads another.
  // The laying out side (the thread's, or the caller's without one).
  struct alignas(64) {
    ByteReader in;
    FoldTable fold;
    LayoutState state;
    CallRecorder recorder;
  } lay_;
  RecordLayout layout_;
  std::int64_t records_ = 0;
  ByteReader& caller_in_;  // given back its reader when the layout goes

  // The replaying side.
  struct alignas(64) {
    CallReplay calls;
    LetterHeadings* headings = nullptr;
  } replay_;
  BatchesAhead<Batch, 4> batches_;
  std::optional<LayoutInParts> in_parts_;
};

}  // namespace vx
