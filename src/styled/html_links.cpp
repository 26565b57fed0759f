#include "styled/html_links.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>

#include "files/byte_scan.h"
#include "files/failure.h"
#include "format/entry_text.h"
#include "format/subject_break.h"
#include "indexfile/index_record.h"
#include "locators/citation_list.h"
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

}  // namespace

// One part of the file as a pass reads it, and what it tells.
struct HtmlLinks::Part {
  ByteReader* in = nullptr;
  std::exception_ptr failure;  // of the record that could not be read
  // The first pass: the hashes the targets of its references may be found under.
  std::vector<std::uint64_t> targets;
  // The second pass. Whether it holds a record; the headings its first and its last record
  // print; whether one of its records starts the subjects.
  bool any = false;
  std::string first_printed, printed;
  bool starts_subjects = false;
  // Its first subject, which is new unless the record before the part printed as it: with its
  // letter, whether the subjects have begun at it, and the hashes it is named by.
  std::string first_subject;
  char first_letter = 0;
  bool first_in_subjects = false;
  std::vector<std::uint64_t> first_named;
  // The letters of its other new subjects: before the part's start of the subjects (0) and from
  // it on (1).
  std::array<std::uint32_t, 2> letters{};
  // Its other new subjects named by targets, in order (to `named_text_ends` in `named_text`),
  // each with the hashes it is named by (to `named_ends` in `named_hashes`): those that a subject
  // before it in the part is named by left out (`taken`), for that one takes them first.
  std::string named_text;
  std::vector<std::uint32_t> named_text_ends, named_ends;
  std::vector<std::uint64_t> named_hashes;
  std::unordered_set<std::uint64_t> taken;
  // Working room.
  RecordView record;
  IndexRecord spill;
  CitationList list;
  std::optional<LetterHeadings> headings;
  std::vector<std::uint64_t> hashes;
  std::string last, key, room;

  // Ready to read `reader`, with nothing told yet (the room of its last use kept).
  void Start(ByteReader& reader) {
    in = &reader;
    failure = nullptr;
    targets.clear();
    any = starts_subjects = first_in_subjects = false;
    first_letter = 0;
    first_named.clear();
    letters = {};
    named_text.clear();
    named_text_ends.clear();
    named_ends.clear();
    named_hashes.clear();
    taken.clear();
  }
  std::string_view Named(std::size_t k) const {
    const std::uint32_t from = k == 0 ? 0 : named_text_ends[k - 1];
    return std::string_view(named_text).substr(from, named_text_ends[k] - from);
  }
};

HtmlLinks::HtmlLinks(const FileHeader& header, const FoldTable& fold)
    : header_(header), fold_(fold), order_(header) {}

unsigned HtmlLinks::ReadingThreads() {
  const unsigned processors = ProcessorsToRunOn();
  return processors < kMostReadingThreads ? processors : kMostReadingThreads;
}

void HtmlLinks::ReadParts(std::vector<ByteReader>& parts, unsigned threads,
                          const std::function<void(Part&)>& read,
                          const std::function<void(Part&)>& take) {
  // One part is read on this thread; of several, each on a thread while this one takes them back.
  const unsigned used =
      parts.size() < 2 ? 0 : std::min(threads, static_cast<unsigned>(parts.size()));
  BatchesOnThreads<Part> on(used, [&read](Part& part, unsigned) {
    try {
      read(part);
    } catch (...) {
      part.failure = std::current_exception();
    }
  });
  for (ByteReader& in : parts) {
    while (!on.HasRoom()) take(*on.Take());
    on.Filling().Start(in);
    on.Hand();
  }
  while (Part* done = on.Take()) take(*done);
}

void HtmlLinks::ReadTargetsOf(Part& part) const {
  ByteReader& in = *part.in;
  // The reader stands at the start of a line throughout: the lines that hold no "ee" are passed
  // over whole, and the one that holds it is read from its start as a record.
  auto read_record = [&]() {
    try {
      if (AtEndOfRecords(in)) return false;
      ReadRecordView(in, part.record, part.spill);
    } catch (const Failure&) {
      return false;  // the second pass reads every record and throws the first failure
    }
    const std::string_view citations = part.record.Citations;
    if (!MayRefer(citations)) return true;
    ReadCrossReferences(citations, part.list);
    for (const CrossReference& r : part.list.References) {
      if (!r.Proper()) continue;
      for (const Target& t : part.list.TargetsOf(r))
        if (!t.Name.empty()) order_.TargetHashes(t.Name, KeyedWithPeriod(t), part.targets);
    }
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

void HtmlLinks::ReadTargets(std::vector<ByteReader>& parts, unsigned threads) {
  ReadParts(
      parts, threads, [this](Part& part) { ReadTargetsOf(part); },
      [this](Part& part) {
        for (const std::uint64_t h : part.targets) targets_.emplace(h, std::string());
      });
}

char HtmlLinks::KeySubject(Part& part, std::string_view subject, bool letters,
                           std::vector<std::uint64_t>& named,
                           std::unordered_set<std::uint64_t>* taken) const {
  // In one alphabet the key of a heading letter is the key a target is matched by: one serves.
  const bool same_keys = header_.SortParameters.SortKind == 1;
  const bool hashed = !targets_.empty();
  char letter = 0;
  if (letters && !(same_keys && hashed)) {
    if (!part.headings) part.headings.emplace(header_, fold_);
    letter = part.headings->LetterOf(subject);
  }
  if (!hashed) return letter;
  part.hashes.clear();
  order_.SubjectHashes(subject, part.hashes, part.key);
  if (letters && same_keys) letter = HeadingLetter(part.key);
  for (const std::uint64_t h : part.hashes)
    if (targets_.find(h) != targets_.end() && (taken == nullptr || taken->insert(h).second))
      named.push_back(h);
  return letter;
}

void HtmlLinks::ReadSubjectsOf(Part& part, bool letters, bool separate_initials) const {
  const bool wanted = letters || !targets_.empty();
  bool names_first = header_.FileStatus == kStatusSortedNamesSubjects;
  std::uint8_t alphabet = 0;  // 1 once the part's records have started the subjects
  ByteReader& in = *part.in;
  while (!AtEndOfRecords(in)) {
    ReadRecordView(in, part.record, part.spill);
    const std::string_view subject = part.record.Subject;
    if (part.any && subject == part.last) continue;
    part.last.assign(subject);
    // The break comes before the first subject that starts the subjects, printed anew or not.
    if (names_first && StartsSubjects(subject, fold_)) {
      names_first = false;
      alphabet = 1;
      part.starts_subjects = true;
    }
    // A subject printed as the one before it is no new subject to the layout.
    const std::string_view printed = PrintedHeading(subject, separate_initials, part.room);
    if (!part.any) {
      // Whether it is new is told once the part before it is taken.
      part.any = true;
      part.first_printed.assign(printed);
      part.printed.assign(printed);
      part.first_subject.assign(subject);
      part.first_in_subjects = alphabet == 1;
      if (wanted) part.first_letter = KeySubject(part, subject, letters, part.first_named, nullptr);
      continue;
    }
    if (printed == part.printed) continue;
    part.printed.assign(printed);
    if (!wanted) continue;
    const std::size_t had = part.named_hashes.size();
    if (const char letter = KeySubject(part, subject, letters, part.named_hashes, &part.taken))
      part.letters[alphabet] |= 1u << (letter - 'A');
    if (part.named_hashes.size() == had) continue;
    part.named_text.append(subject);
    part.named_text_ends.push_back(static_cast<std::uint32_t>(part.named_text.size()));
    part.named_ends.push_back(static_cast<std::uint32_t>(part.named_hashes.size()));
  }
}

void HtmlLinks::TakeNamed(std::string_view subject, const std::uint64_t* hashes,
                          std::size_t count) {
  // (Only the anchors are written here while the threads look up the hashes.)
  std::string anchor;
  for (std::size_t j = 0; j < count; ++j) {
    const auto it = targets_.find(hashes[j]);
    if (!it->second.empty()) continue;
    if (anchor.empty()) anchor = AnchorOf(hashes[j]);
    it->second = anchor;
  }
  if (anchor.empty()) return;
  const std::size_t sign = SubjectSign(subject);
  signs_[sign / 64] |= 1ull << (sign % 64);
  subjects_.emplace(subject, std::move(anchor));
}

void HtmlLinks::TakeSubjectsOf(const Part& part) {
  if (part.failure) std::rethrow_exception(part.failure);
  if (!part.any) return;
  if (!read_any_ || part.first_printed != printed_) {
    if (part.first_letter != 0)
      letters_[in_subjects_ || part.first_in_subjects ? 1 : 0] |= 1u << (part.first_letter - 'A');
    TakeNamed(part.first_subject, part.first_named.data(), part.first_named.size());
  }
  if (in_subjects_) {
    letters_[1] |= part.letters[0] | part.letters[1];
  } else {
    letters_[0] |= part.letters[0];
    letters_[1] |= part.letters[1];
  }
  std::uint32_t from = 0;
  for (std::size_t k = 0; k < part.named_ends.size(); ++k) {
    TakeNamed(part.Named(k), part.named_hashes.data() + from, part.named_ends[k] - from);
    from = part.named_ends[k];
  }
  read_any_ = true;
  printed_ = part.printed;
  in_subjects_ = in_subjects_ || part.starts_subjects;
}

void HtmlLinks::ReadSubjects(std::vector<ByteReader>& parts, bool letters, bool separate_initials,
                             unsigned threads) {
  ReadParts(
      parts, threads,
      [this, letters, separate_initials](Part& part) {
        ReadSubjectsOf(part, letters, separate_initials);
      },
      [this](Part& part) { TakeSubjectsOf(part); });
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
  const std::size_t sign = SubjectSign(subject);
  if ((signs_[sign / 64] & (1ull << (sign % 64))) == 0) return {};
  const auto it = subjects_.find(subject);
  if (it == subjects_.end()) return {};
  std::string anchor = std::move(it->second);
  subjects_.erase(it);
  return anchor;
}

std::size_t HtmlLinks::SubjectSign(std::string_view subject) {
  // Its length and its first eight bytes, mixed.
  std::uint64_t first = 0;
  std::memcpy(&first, subject.data(), subject.size() < 8 ? subject.size() : 8);
  const std::uint64_t mixed =
      (first ^ (subject.size() * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
  return static_cast<std::size_t>(mixed >> (64 - kSignBits));
}

std::string HtmlLinks::AnchorOf(std::uint64_t hash) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string anchor(17, 's');
  for (int i = 16; i >= 1; --i, hash >>= 4) anchor[static_cast<std::size_t>(i)] = kHex[hash & 15];
  return anchor;
}

}  // namespace vx
