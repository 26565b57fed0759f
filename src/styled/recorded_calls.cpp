#include "styled/recorded_calls.h"

#include <cstring>

namespace vx {
namespace {

enum Call : char {
  kBeginSubject,
  kParagraph,
  kSubjectBreak,
  kPoll,
  kCounted,
  kNextRecord,
  kSubjectLetter,
};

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

void CallRecorder::Start(std::string& calls) {
  // Written through a pointer rather than appended: a call or two a record, a few bytes each.
  if (calls.size() < kRecordedBatchBytes + 4096) calls.resize(kRecordedBatchBytes + 4096);
  // The batch was last read by the writer's thread, most likely on another core: written over a
  // few bytes at a time, each of its cache lines would be fetched back while the layout waits;
  // cleared at once first, they come back together.
  std::memset(calls.data(), 0, calls.size());
  to_ = &calls;
  at_ = calls.data();
  end_ = at_ + calls.size();
}

void CallRecorder::Grow(std::size_t n) {
  const std::size_t used = Used();
  to_->resize(2 * to_->size() + n);
  at_ = to_->data() + used;
  end_ = to_->data() + to_->size();
}

char* CallRecorder::PutText(char* at, std::string_view text) {
  at = PutBytes(at, static_cast<std::uint32_t>(text.size()));
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

void CallRecorder::BeginSubject(std::string_view subject) {
  if (letters_) {
    char* at = Room(2);
    at[0] = kSubjectLetter;
    at[1] = letters_->LetterOf(subject);
  }
  char* at = Room(1 + 4 + subject.size());
  *at++ = kBeginSubject;
  PutText(at, subject);
}

void CallRecorder::Paragraph(ParagraphLevel level, std::string_view lead, std::string_view text) {
  char* at = Room(2 + 4 + lead.size() + 4 + text.size());
  *at++ = kParagraph;
  *at++ = static_cast<char>(level);
  PutText(PutText(at, lead), text);
}

void CallRecorder::SubjectBreak(SubjectSeparation separation) {
  char* at = Room(2);
  at[0] = kSubjectBreak;
  at[1] = static_cast<char>(separation);
}

void CallRecorder::Poll() {
  *Room(1) = kPoll;
}

void CallRecorder::Counted(const RunCounts& counts) {
  // Most often the next record has been laid out: its bytes read are all that is new.
  if (counts.Read1 == last_.Read1 + 1 && counts.Read2 == last_.Read2 &&
      counts.Written == last_.Written && counts.BytesRead >= last_.BytesRead) {
    char* at = Room(1 + 8);
    *at++ = kNextRecord;
    PutBytes(at, counts.BytesRead - last_.BytesRead);
  } else {
    char* at = Room(1 + sizeof counts);
    *at++ = kCounted;
    PutBytes(at, counts);
  }
  last_ = counts;
}

void CallReplay::Replay(std::string_view calls, ParagraphSink& sink, RunProgress& progress,
                        LetterHeadings* headings) {
  const char* at = calls.data();
  const char* const end = at + calls.size();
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
      case kSubjectBreak: {
        const auto separation = static_cast<SubjectSeparation>(*at++);
        if (!break_told_) sink.SubjectBreak(separation);
        break_told_ = true;
        break;
      }
      case kPoll:
        progress.Poll();
        break;
      case kCounted:
        counts_ = TakeBytes<RunCounts>(at);
        progress.Counted(counts_);
        break;
      case kSubjectLetter: {
        const char letter = *at++;
        if (headings != nullptr) headings->LetterOfNext(letter);
        break;
      }
      case kNextRecord:
        ++counts_.Read1;
        counts_.BytesRead += TakeBytes<std::uint64_t>(at);
        progress.Counted(counts_);
        break;
    }
  }
}

}  // namespace vx
