// What a layout tells its paragraph sink and its progress, written down as it comes (on the
// layout's thread) and told again later, in the same order (on the writer's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/run_progress.h"
#include "format/layout_engine.h"
#include "styled/letter_headings.h"

namespace vx {

// A recorded batch holds the calls of the records laid out until it has this many bytes (some
// hundreds of records), or of one record that makes more.
inline constexpr std::size_t kRecordedBatchBytes = 64 * 1024;

class CallRecorder final : public ParagraphSink, public RunProgress {
 public:
  // Writes from the start of `calls`, which it grows as it must.
  void Start(std::string& calls);
  // The bytes written since.
  std::size_t Used() const { return static_cast<std::size_t>(at_ - to_->data()); }
  // The counts told last are taken to be `counts`: a layout that goes on from another's tells
  // only what its records add to them.
  void CountedBefore(const RunCounts& counts) { last_ = counts; }
  // Works out the heading letter of every new subject as `headings` would (on the layout's
  // thread, with a copy of its own), for the replay to give the writer's headings.
  void WorkOutLetters(const LetterHeadings& headings) { letters_.emplace(headings); }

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
  std::optional<LetterHeadings> letters_;
};

// Tells the calls of recorded batches, one batch after the other, to a sink and a progress. The
// counts go on from batch to batch (and from the records of one layout to those of the next that
// goes on from it); a subject break is told the first time only.
class CallReplay {
 public:
  // The letters worked out ahead go to `headings` (when not null) before each subject.
  void Replay(std::string_view calls, ParagraphSink& sink, RunProgress& progress,
              LetterHeadings* headings = nullptr);
  // The counts told last.
  const RunCounts& Counts() const { return counts_; }

 private:
  RunCounts counts_;
  bool break_told_ = false;
};

}  // namespace vx
