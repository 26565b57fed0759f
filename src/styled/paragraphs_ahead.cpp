#include "styled/paragraphs_ahead.h"

#include <cstring>

namespace vx {
namespace {

// A batch holds the calls of the records laid out until it has this many bytes (some hundreds of
// records), or of one record that makes more.
constexpr std::size_t kBatchBytes = 64 * 1024;

enum Call : char { kBeginSubject, kParagraph, kSubjectBreak, kPoll, kCounted, kNextRecord };

// A length, and the counts, as their bytes.
template <class T>
char* PutBytes(char* at, const T& value) {
  std::memcpy(at, &value, sizeof value);
  return at + sizeof value;
}

template <class T>
T TakeBytes(const char*& at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

std::string_view TakeText(const char*& at) {
  const auto size = TakeBytes<std::uint32_t>(at);
  const std::string_view text(at, size);
  at += size;
  return text;
}

}  // namespace

void ParagraphsAhead::Recorder::Start(std::string& calls) {
  // Written through a pointer rather than appended: a call or two a record, a few bytes each.
  if (calls.size() < kBatchBytes + 4096) calls.resize(kBatchBytes + 4096);
  // The batch was last read by the program's thread, most likely on another core: written over a
  // few bytes at a time, each of its cache lines would be fetched back while the layout waits;
  // cleared at once first, they come back together.
  std::memset(calls.data(), 0, calls.size());
  to_ = &calls;
  at_ = calls.data();
  end_ = at_ + calls.size();
}

void ParagraphsAhead::Recorder::Grow(std::size_t n) {
  const std::size_t used = Used();
  to_->resize(2 * to_->size() + n);
  at_ = to_->data() + used;
  end_ = to_->data() + to_->size();
}

char* ParagraphsAhead::Recorder::PutText(char* at, std::string_view text) {
  at = PutBytes(at, static_cast<std::uint32_t>(text.size()));
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

void ParagraphsAhead::Recorder::BeginSubject(std::string_view subject) {
  char* at = Room(1 + 4 + subject.size());
  *at++ = kBeginSubject;
  PutText(at, subject);
}

void ParagraphsAhead::Recorder::Paragraph(ParagraphLevel level, std::string_view lead,
                                          std::string_view text) {
  char* at = Room(2 + 4 + lead.size() + 4 + text.size());
  *at++ = kParagraph;
  *at++ = static_cast<char>(level);
  PutText(PutText(at, lead), text);
}

void ParagraphsAhead::Recorder::SubjectBreak(SubjectSeparation separation) {
  char* at = Room(2);
  at[0] = kSubjectBreak;
  at[1] = static_cast<char>(separation);
}

void ParagraphsAhead::Recorder::Poll() {
  *Room(1) = kPoll;
}

void ParagraphsAhead::Recorder::Counted(const RunCounts& counts) {
  // Most often the next record has been laid out: its bytes read are all that is new.
  if (counts.Read1 == last_.Read1 + 1 && counts.Read2 == last_.Read2 &&
      counts.Written == last_.Written && counts.BytesRead >= last_.BytesRead &&
      counts.BytesRead - last_.BytesRead <= 0xFFFFFFFFu) {
    char* at = Room(1 + 4);
    *at++ = kNextRecord;
    PutBytes(at, static_cast<std::uint32_t>(counts.BytesRead - last_.BytesRead));
  } else {
    char* at = Room(1 + sizeof counts);
    *at++ = kCounted;
    PutBytes(at, counts);
  }
  last_ = counts;
}

ParagraphsAhead::ParagraphsAhead(ByteReader& in, const FormatSettings& settings,
                                 const LocatorStyle& locators, SubjectBreakState breaks,
                                 const FoldTable& fold, bool ahead)
    : lay_{std::move(in), fold, {}, {}},
      layout_(lay_.in, lay_.state, lay_.recorder),
      caller_in_(in),
      batches_([this](Batch& batch) { return Fill(batch); }) {
  BeginLayout(lay_.state, settings, breaks, lay_.fold, static_cast<ParagraphSink&>(lay_.recorder),
              static_cast<RunProgress&>(lay_.recorder));
  lay_.state.Locators = locators;
  batches_.Start(ahead);
}

ParagraphsAhead::~ParagraphsAhead() {
  batches_.Stop();
  caller_in_ = std::move(lay_.in);
}

bool ParagraphsAhead::Fill(Batch& batch) {
  batch.last = false;
  batch.failure = nullptr;
  Recorder& recorder = lay_.recorder;
  recorder.Start(batch.calls);
  try {
    while (recorder.Used() < kBatchBytes) {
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
  const Batch& batch = batches_.Next();
  const char* at = batch.calls.data();
  const char* const end = at + batch.used;
  while (at < end) {
    switch (*at++) {
      case kBeginSubject:
        sink.BeginSubject(TakeText(at));
        break;
      case kParagraph: {
        const auto level = static_cast<ParagraphLevel>(*at++);
        const std::string_view lead = TakeText(at);
        sink.Paragraph(level, lead, TakeText(at));
        break;
      }
      case kSubjectBreak:
        sink.SubjectBreak(static_cast<SubjectSeparation>(*at++));
        break;
      case kPoll:
        progress.Poll();
        break;
      case kCounted:
        replay_.counts = TakeBytes<RunCounts>(at);
        progress.Counted(replay_.counts);
        break;
      case kNextRecord:
        ++replay_.counts.Read1;
        replay_.counts.BytesRead += TakeBytes<std::uint32_t>(at);
        progress.Counted(replay_.counts);
        break;
    }
  }
  if (batch.failure) std::rethrow_exception(batch.failure);
  if (batch.last) return false;
  batches_.GiveBack();
  return true;
}

}  // namespace vx
