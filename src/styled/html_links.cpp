#include "styled/html_links.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "files/byte_scan.h"
#include "files/failure.h"
#include "format/entry_text.h"
#include "format/subject_break.h"
#include "indexfile/index_record.h"
#include "styled/batches_on_threads.h"
#include "styled/letter_headings.h"
#include "styled/processors.h"

namespace vx {
namespace {

// Whether a citations field may hold a reference: "See", "see" or the "ee also" of a See also.
bool MayRefer(std::string_view citations) {
  const char* const end = citations.data() + citations.size();
  return FindDoubled(citations.data(), end, 'e') != end;
}

// New subjects go to the threads that make their keys this many at a time.
constexpr std::size_t kBatchSubjects = 512;

}  // namespace

// New subjects of the second pass, as read, with what their keys tell once made.
struct HtmlLinks::SubjectBatch {
  std::string text;                     // the subjects one after the other
  std::vector<std::uint32_t> ends;      // where each ends in `text`
  std::vector<std::uint8_t> alphabets;  // the alphabet of each (1: the subjects after the names)
  std::array<std::uint32_t, 2> letters{};
  // The subjects whose hashes a target may be found under (by their number), in order, each with
  // those hashes (to `named_ends` in `named_hashes`), in the order the subject gives them.
  std::vector<std::uint32_t> named, named_ends;
  std::vector<std::uint64_t> named_hashes;
  // Working room of the thread that makes the keys.
  std::optional<LetterHeadings> headings;
  std::vector<std::uint64_t> hashes;
  std::string key;

  std::size_t Size() const { return ends.size(); }
  std::string_view Subject(std::size_t i) const {
    const std::uint32_t from = i == 0 ? 0 : ends[i - 1];
    return std::string_view(text).substr(from, ends[i] - from);
  }
  // Empties the batch for the next subjects. It was last used on another thread, most likely on
  // another core: its room is written over at once first, so that its cache lines come back
  // together rather than each as the subjects are appended a few bytes at a time.
  void Clear() {
    text.resize(text.capacity());
    std::memset(text.data(), 0, text.size());
    text.clear();
    ends.resize(kBatchSubjects);
    std::memset(ends.data(), 0, ends.size() * sizeof ends[0]);
    ends.clear();
    alphabets.resize(kBatchSubjects);
    std::memset(alphabets.data(), 0, alphabets.size());
    alphabets.clear();
    letters = {};
    named.clear();
    named_ends.clear();
    named_hashes.clear();
  }
};

HtmlLinks::HtmlLinks(const FileHeader& header, const FoldTable& fold)
    : header_(header), fold_(fold), order_(header) {}

unsigned HtmlLinks::KeyingThreads() {
  const unsigned processors = ProcessorsToRunOn();
  return processors - 1 < kMostKeyingThreads ? processors - 1 : kMostKeyingThreads;
}

void HtmlLinks::AddTargets(std::string_view citations) {
  if (!MayRefer(citations)) return;
  ReadCrossReferences(citations, list_);
  for (const CrossReference& r : list_.References) {
    if (!r.Proper()) continue;
    for (const Target& t : list_.TargetsOf(r)) {
      if (t.Name.empty()) continue;
      hashes_.clear();
      order_.TargetHashes(t.Name, KeyedWithPeriod(t), hashes_);
      for (const std::uint64_t h : hashes_) targets_.emplace(h, std::string());
    }
  }
}

void HtmlLinks::ReadTargets(ByteReader& in) {
  RecordView record;
  IndexRecord spill;
  // The reader stands at the start of a line throughout: the lines that hold no "ee" are passed
  // over whole, and the one that holds it is read from its start as a record.
  auto read_record = [&]() {
    try {
      if (AtEndOfRecords(in)) return false;
      ReadRecordView(in, record, spill);
    } catch (const Failure&) {
      return false;  // the second pass reads every record and throws the first failure
    }
    AddTargets(record.Citations);
    return true;
  };
  for (;;) {
    const std::string_view bytes = in.Available();
    if (bytes.empty()) return;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* const ee = FindDoubled(begin, end, 'e');
    // The last line end before it: the lines up to it hold none.
    const char* line = ee;
    while (line > begin && line[-1] != '\r' && line[-1] != '\n') --line;
    if (line > begin) {
      in.Skip(static_cast<std::size_t>(line - begin));
      if (ee == end) continue;
    }
    if (ee != end) {
      if (!read_record()) return;
      continue;
    }
    // A line that goes on beyond the bytes at hand: looked at whole.
    std::string_view whole;
    const ByteReader::LineState state = in.PeekLine(whole, kMaxRecordLine);
    if (state != ByteReader::LineState::kLine) return;  // the end, or a line too long to read
    if (FindDoubled(whole.data(), whole.data() + whole.size(), 'e') == whole.data() + whole.size())
      in.TakeLine();
    else if (!read_record())
      return;
  }
}

void HtmlLinks::KeyBatch(SubjectBatch& batch, bool letters) const {
  // In one alphabet the key of a heading letter is the key a target is matched by: one serves.
  const bool same_keys = header_.SortParameters.SortKind == 1;
  const bool hashed = !targets_.empty();
  if (letters && !(same_keys && hashed) && !batch.headings) batch.headings.emplace(header_, fold_);
  for (std::size_t i = 0; i < batch.Size(); ++i) {
    const std::string_view subject = batch.Subject(i);
    const std::uint8_t alphabet = batch.alphabets[i];
    if (letters && !(same_keys && hashed)) {
      if (const char letter = batch.headings->LetterOf(subject))
        batch.letters[alphabet] |= 1u << (letter - 'A');
    }
    if (!hashed) continue;
    batch.hashes.clear();
    order_.SubjectHashes(subject, batch.hashes, batch.key);
    if (letters && same_keys) {
      if (const char letter = HeadingLetter(batch.key))
        batch.letters[alphabet] |= 1u << (letter - 'A');
    }
    const std::size_t had = batch.named_hashes.size();
    for (const std::uint64_t h : batch.hashes)
      if (targets_.find(h) != targets_.end()) batch.named_hashes.push_back(h);
    if (batch.named_hashes.size() == had) continue;
    batch.named.push_back(static_cast<std::uint32_t>(i));
    batch.named_ends.push_back(static_cast<std::uint32_t>(batch.named_hashes.size()));
  }
}

void HtmlLinks::TakeBatch(const SubjectBatch& batch) {
  letters_[0] |= batch.letters[0];
  letters_[1] |= batch.letters[1];
  std::uint32_t from = 0;
  for (std::size_t k = 0; k < batch.named.size(); ++k) {
    // The subject's anchor is of the first of its hashes that no subject before it has taken;
    // it takes every such hash. (Only the anchors are written here while the threads look up
    // the hashes.)
    std::string anchor;
    for (std::uint32_t j = from; j < batch.named_ends[k]; ++j) {
      const std::uint64_t h = batch.named_hashes[j];
      const auto it = targets_.find(h);
      if (!it->second.empty()) continue;
      if (anchor.empty()) anchor = AnchorOf(h);
      it->second = anchor;
    }
    from = batch.named_ends[k];
    if (!anchor.empty()) subjects_.emplace(batch.Subject(batch.named[k]), anchor);
  }
}

void HtmlLinks::ReadSubjects(ByteReader& in, bool letters, bool separate_initials,
                             unsigned threads) {
  const bool wanted = letters || !targets_.empty();
  BatchesOnThreads<SubjectBatch> keyed(wanted ? threads : 0,
                                       [this, letters](SubjectBatch& b) { KeyBatch(b, letters); });
  SubjectBatch* filling = nullptr;
  // The batch being filled goes to the threads; when all are out, the oldest is taken back first.
  auto hand = [&]() {
    keyed.Hand();
    filling = nullptr;
  };
  bool names_first = header_.FileStatus == kStatusSortedNamesSubjects;
  std::uint8_t alphabet = 0;
  std::string last;
  bool first = true;
  RecordView record;
  IndexRecord spill;
  while (!AtEndOfRecords(in)) {
    ReadRecordView(in, record, spill);
    if (!first && record.Subject == last) continue;
    last.assign(record.Subject);
    // The break comes before the first subject that starts the subjects, printed anew or not.
    if (names_first && StartsSubjects(record.Subject, fold_)) {
      names_first = false;
      alphabet = 1;
    }
    // A subject printed as the one before it is no new subject to the layout.
    const std::string_view printed = PrintedHeading(record.Subject, separate_initials, room_);
    if (!first && printed == printed_) continue;
    first = false;
    printed_.assign(printed);
    if (!wanted) continue;
    if (filling == nullptr) {
      while (!keyed.HasRoom()) TakeBatch(*keyed.Take());
      filling = &keyed.Filling();
      filling->Clear();
    }
    filling->text.append(record.Subject);
    filling->ends.push_back(static_cast<std::uint32_t>(filling->text.size()));
    filling->alphabets.push_back(alphabet);
    if (filling->Size() == kBatchSubjects) {
      hand();
    }
  }
  if (filling != nullptr) hand();
  while (const SubjectBatch* done = keyed.Take()) TakeBatch(*done);
}

std::string HtmlLinks::TargetAnchor(std::string_view target) {
  if (targets_.empty()) return {};
  hashes_.clear();
  order_.TargetHashes(target, true, hashes_);  // a subject with or without the final period
  for (const std::uint64_t h : hashes_) {
    const auto it = targets_.find(h);
    if (it != targets_.end() && !it->second.empty()) return it->second;
  }
  return {};
}

std::string HtmlLinks::SubjectAnchor(std::string_view subject) {
  if (subjects_.empty()) return {};
  const auto it = subjects_.find(subject);
  if (it == subjects_.end()) return {};
  std::string anchor = std::move(it->second);
  subjects_.erase(it);
  return anchor;
}

std::string HtmlLinks::AnchorOf(std::uint64_t hash) {
  char text[24];
  std::snprintf(text, sizeof text, "s%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace vx
