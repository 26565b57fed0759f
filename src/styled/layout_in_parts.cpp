#include "styled/layout_in_parts.h"

#include <system_error>

#include "files/failure.h"
#include "files/signals_held.h"
#include "format/record_layout.h"

namespace vx {
namespace {

// A part's recorded batches wait until they are replayed, this many at most (its thread waits
// while there are as many): some megabytes in all, with the parts laid out ahead.
constexpr std::size_t kMostBatchesWaiting = 16;

// The error of an input that its parts read differently (it changed while it was read).
constexpr int kErrorInputChanged = 72;

}  // namespace

bool LayoutInParts::WorthParts(const ByteReader& in, const Parts& parts) {
  unsigned long long left = 0;
  return parts.reopen && parts.threads >= 2 && parts.bytes > 0 && in.ReadsWithoutWaiting(&left) &&
         in.HostFile().has_value() && left / parts.bytes >= 2;
}

LayoutInParts::LayoutInParts(ByteReader& in, const Parts& parts, const FormatSettings& settings,
                             const LocatorStyle& locators, SubjectBreakState breaks,
                             const FoldTable& fold, LetterHeadings* headings)
    : caller_in_(in),
      first_(std::move(in)),
      parts_(parts),
      settings_(settings),
      locators_(locators),
      breaks_(breaks),
      fold_(fold),
      headings_(headings) {
  unsigned long long left = 0;
  first_->ReadsWithoutWaiting(&left);
  from_ = first_->Offset();
  count_ = static_cast<std::size_t>(left / parts_.bytes);
  if (count_ == 0) count_ = 1;
  file_ = first_->HostFile();
  path_ = first_->Path();
  // The writer's headings are the writer's thread's: the threads copy a copy made here.
  if (headings_ != nullptr) letters_.emplace(*headings_);
  ahead_ = parts_.threads;
  const SignalsHeld held;  // a thread keeps the signal mask it starts with
  for (unsigned i = 0; i < parts_.threads && i < count_; ++i) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // the threads there are lay out every part
    }
  }
}

LayoutInParts::~LayoutInParts() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_.store(true, std::memory_order_relaxed);
  }
  to_lay_out_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  if (first_) {
    caller_in_ = std::move(*first_);
  } else if (!begun_.empty() && begun_.front().reader) {
    caller_in_ = std::move(*begun_.front().reader);
  }
}

std::string LayoutInParts::FreeBatch() {
  std::string batch;
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!free_.empty()) {
    batch.swap(free_.back());
    free_.pop_back();
  }
  return batch;
}

bool LayoutInParts::Hand(Part& part, std::string& batch, std::size_t used) {
  batch.resize(used);
  std::unique_lock<std::mutex> lock(mutex_);
  to_lay_out_.wait(lock, [&] { return Stopping() || part.batches.size() < kMostBatchesWaiting; });
  if (Stopping()) return false;
  part.batches.push_back(std::move(batch));
  batch.clear();
  if (!free_.empty()) {
    batch.swap(free_.back());
    free_.pop_back();
  }
  // Only the part replayed is waited for.
  const bool waited_for = &part == &begun_.front();
  lock.unlock();
  if (waited_for) to_replay_.notify_one();
  return true;
}

void LayoutInParts::Work() {
  for (;;) {
    Part* part = nullptr;
    std::size_t number = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // At most one part more than there are threads is laid out ahead of the one replayed.
      to_lay_out_.wait(
          lock, [this] { return Stopping() || next_ == count_ || next_ - replaying_ <= ahead_; });
      if (Stopping() || next_ == count_) return;
      number = next_++;
      begun_.emplace_back();
      part = &begun_.back();
    }
    try {
      LayOut(number, *part);
    } catch (...) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        part->broken = std::current_exception();
      }
      to_replay_.notify_one();
    }
  }
}

void LayoutInParts::LayOut(std::size_t number, Part& part) {
  std::optional<ByteReader> in;
  const unsigned long long next =
      number + 1 < count_ ? from_ + (number + 1) * parts_.bytes : kNoNextPart;
  LayoutState state;
  CallRecorder recorder;
  BeginLayout(state, settings_, breaks_, fold_, static_cast<ParagraphSink&>(recorder),
              static_cast<RunProgress&>(recorder));
  state.Locators = locators_;
  if (letters_) recorder.WorkOutLetters(*letters_);
  bool found = true;
  std::optional<RecordLayout> layout;
  if (number == 0) {
    in = std::move(first_);
    first_.reset();
    layout.emplace(*in, state, recorder, next);
  } else {
    try {
      in = parts_.reopen();
      if (in->HostFile() != file_) throw Failure(kErrorInputChanged, in->Path());
      // From the byte before the part's own: its records are those whose lines start at or after
      // its byte, as the part before counts them.
      in->StartAt(from_ + number * parts_.bytes - 1);
      layout.emplace(*in, state, recorder, next);
      // A line runs on past its part's byte by less than the longest line a record can be read
      // from; a longer one is read, and fails, in the part before.
      found = layout->FindStart(2 * kMaxRecordLine);
    } catch (const Failure&) {
      found = false;  // the part before reads its bytes, and fails there if they fail
    }
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    part.begun = true;
    part.found = found;
    if (found) part.start = layout->Start();
    if (!found) part.done = true;
  }
  to_replay_.notify_one();
  if (!found) return;
  recorder.CountedBefore(layout->CountsBefore());

  std::string batch = FreeBatch();
  recorder.Start(batch);
  std::exception_ptr failure;
  bool ended = false;
  bool stopped = false;  // the threads are to stop
  try {
    while (!stopped && layout->LayOutNext()) {
      if (recorder.Used() >= kRecordedBatchBytes) {
        stopped = !Hand(part, batch, recorder.Used());
        recorder.Start(batch);
      }
    }
    ended = layout->EndedTheRecords();
  } catch (...) {
    failure = std::current_exception();
    ended = true;
  }
  if (!stopped) stopped = !Hand(part, batch, recorder.Used());
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!stopped) {
      part.done = true;
      part.ended_records = ended;
      part.failure = failure;
      part.stop = layout->Stop();
    }
    // Where the part's reader stands: the caller's again, should this part be the last replayed.
    part.reader = std::move(in);
  }
  to_replay_.notify_one();
}

bool LayoutInParts::Replay(ParagraphSink& sink, RunProgress& progress) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!replayed_.empty()) {
    free_.push_back(std::move(replayed_));
    replayed_.clear();
  }
  for (;;) {
    to_replay_.wait(lock, [this] {
      return !begun_.empty() &&
             (!begun_.front().batches.empty() || begun_.front().done || begun_.front().broken);
    });
    Part& part = begun_.front();
    if (part.broken) std::rethrow_exception(part.broken);
    if (!part.found || (replaying_ > 0 && part.start != last_stop_)) {
      // The part before stopped at a record this part did not start with.
      throw Failure(kErrorInputChanged, path_);
    }
    if (!part.batches.empty()) {
      // The part's thread waits for room when its batches are as many as may wait.
      const bool room_made = part.batches.size() == kMostBatchesWaiting;
      replayed_ = std::move(part.batches.front());
      part.batches.pop_front();
      lock.unlock();
      if (room_made) to_lay_out_.notify_all();
      replay_.Replay(replayed_, sink, progress, headings_);
      return true;
    }
    if (part.ended_records) {
      if (part.failure) std::rethrow_exception(part.failure);
      return false;
    }
    last_stop_ = part.stop;
    begun_.pop_front();
    ++replaying_;
    lock.unlock();
    to_lay_out_.notify_all();  // another part may begin
    lock.lock();
  }
}

}  // namespace vx
