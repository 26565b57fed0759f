// The paragraphs of a styled file laid out ahead on a thread of its own: the thread reads the
// records and lays them out, writing down in batches what the layout tells its paragraph sink and
// its progress; the program's thread replays each batch to the styled writer and to the progress,
// so that making the file's text overlaps the layout. The writer and the progress see what they
// would see were the layout theirs: the same calls in the same order, and a failure of the layout
// (a record that cannot be read, a paragraph too long) thrown after the calls that came before it.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "files/batches_ahead.h"
#include "files/byte_reader.h"
#include "files/run_progress.h"
#include "format/format_settings.h"
#include "format/layout_engine.h"
#include "format/print_file_writer.h"
#include "indexfile/sort_key.h"
#include "locators/locator_style.h"

namespace vx {

class ParagraphsAhead {
 public:
  // Lays out the records of `in`, from where it stands, as BeginLayout and LayOutAllRecords would
  // under `settings`, `breaks` and `fold`: on a thread of its own when `ahead` (and a thread can
  // be had), else on the caller's, a batch at a time as Replay asks for one. `in` is the layout's
  // until the object goes (it is moved in, and back where it then stands).
  ParagraphsAhead(ByteReader& in, const FormatSettings& settings, const LocatorStyle& locators,
                  SubjectBreakState breaks, const FoldTable& fold, bool ahead = true);
  // Stops the thread after the record it lays out, waits for it, and gives back the reader.
  ~ParagraphsAhead();
  ParagraphsAhead(const ParagraphsAhead&) = delete;
  ParagraphsAhead& operator=(const ParagraphsAhead&) = delete;

  // Replays the next batch to `sink` and `progress`: false once the last has been replayed (the
  // layout has ended). A failure of the layout is thrown once the calls before it are replayed.
  bool Replay(ParagraphSink& sink, RunProgress& progress);
  // The records laid out, once Replay has given false.
  std::int64_t Records() const { return records_; }

 private:
  // What the layout tells, written down as it comes: a byte for the call, then its arguments.
  class Recorder final : public ParagraphSink, public RunProgress {
   public:
    // Writes from the start of `calls`, which it grows as it must.
    void Start(std::string& calls);
    // The bytes written since.
    std::size_t Used() const { return static_cast<std::size_t>(at_ - to_->data()); }

    void BeginSubject(std::string_view subject) override;
    void Paragraph(ParagraphLevel level, std::string_view lead, std::string_view text) override;
    void SubjectBreak(SubjectSeparation separation) override;
    void Poll() override;
    void Counted(const RunCounts& counts) override;

   private:
    // Room for `n` more bytes, at the place it gives.
    char* Room(std::size_t n) {
      if (static_cast<std::size_t>(end_ - at_) < n) Grow(n);
      char* const place = at_;
      at_ += n;
      return place;
    }
    void Grow(std::size_t n);
    char* PutText(char* at, std::string_view text);

    std::string* to_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
    RunCounts last_;  // the counts told last
  };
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
    Recorder recorder;
  } lay_;
  RecordLayout layout_;
  std::int64_t records_ = 0;
  ByteReader& caller_in_;  // given back its reader when the layout goes

  // The replaying side.
  struct alignas(64) {
    RunCounts counts;  // the counts replayed last
  } replay_;
  BatchesAhead<Batch, 4> batches_;
};

}  // namespace vx
