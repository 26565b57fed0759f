/*
 * Runs the layout into batches of recorded calls and tells them again to the caller's sink and
 * progress. Fill drives the layout through the recorder; Replay takes the batches in turn and
 * throws the failure one carries. When the input is laid out in parts, batches_ is not started and
 * Replay goes to in_parts_ instead.
 */
#include "styled/paragraphs_ahead.h"

namespace vx {
ParagraphsAhead::ParagraphsAhead(ByteReader& in, const FormatSettings& settings,
                                 const LocatorStyle& locators, SubjectBreakState breaks,
                                 const FoldTable& fold, bool ahead,
                                 const LayoutInParts::Parts& parts, LetterHeadings* headings)
    : lay_{std::move(in), fold, {}, {}},
      layout_(lay_.in, lay_.state, lay_.recorder),
      caller_in_(in),
      batches_([this](Batch& batch) { return Fill(batch); }) {
  BeginLayout(lay_.state, settings, breaks, lay_.fold, static_cast<ParagraphSink&>(lay_.recorder),
              static_cast<RunProgress&>(lay_.recorder));
  lay_.state.Locators = locators;
  replay_.headings = headings;
  if (headings != nullptr) lay_.recorder.WorkOutLetters(*headings);
  if (ahead && LayoutInParts::WorthParts(lay_.in, parts)) {
    in_parts_.emplace(lay_.in, parts, lay_.state.settings, lay_.state.Locators, breaks, lay_.fold,
                      headings);
    if (in_parts_->Started()) return;
    in_parts_.reset();  // the reader comes back as it was
  }
  batches_.Start(ahead);
}

ParagraphsAhead::~ParagraphsAhead() {
  // Both layouts were given lay_.in, so both must have ended before it is moved back to the
  // caller.
  in_parts_.reset();
  batches_.Stop();
  caller_in_ = std::move(lay_.in);
}

bool ParagraphsAhead::Fill(Batch& batch) {
  batch.last = false;
  batch.failure = nullptr;
  CallRecorder& recorder = lay_.recorder;
  recorder.Start(batch.calls);
  try {
    // Checked between records only, so the last record's calls may take a batch past the limit.
    while (recorder.Used() < kRecordedBatchBytes) {
      if (batches_.Stopping()) break;
      if (!layout_.LayOutNext()) {
        batch.last = true;
        records_ = layout_.Records();
        break;
      }
    }
  } catch (...) {
    batch.last = true;
    batch.failure = std::current_exception();
  }
  batch.used = recorder.Used();
  return !batch.last;
}

bool ParagraphsAhead::Replay(ParagraphSink& sink, RunProgress& progress) {
  if (in_parts_) return in_parts_->Replay(sink, progress);
  const Batch& batch = batches_.Next();
  replay_.calls.Replay(std::string_view(batch.calls.data(), batch.used), sink, progress,
                       replay_.headings);
  // Thrown before last is looked at: a failed batch has last set too, and would otherwise pass for
  // a normal end.
  if (batch.failure) std::rethrow_exception(batch.failure);
  if (batch.last) return false;
  batches_.GiveBack();
  return true;
}

}  // namespace vx
