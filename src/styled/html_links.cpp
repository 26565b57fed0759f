#include "styled/html_links.h"

#include <cstdio>

#include "format/entry_text.h"
#include "format/subject_break.h"
#include "indexfile/index_record.h"
#include "styled/letter_headings.h"

namespace vx {
namespace {

// Whether a citations field may hold a reference: "See", "see" or the "ee also" of a See also.
bool MayRefer(std::string_view citations) {
  return citations.find("ee") != std::string_view::npos;
}

}  // namespace

HtmlLinks::HtmlLinks(const FileHeader& header, const FoldTable& fold)
    : header_(header), fold_(fold), order_(header) {}

void HtmlLinks::ReadTargets(ByteReader& in) {
  RecordView record;
  IndexRecord spill;
  while (!AtEndOfRecords(in)) {
    ReadRecordView(in, record, spill);
    if (!MayRefer(record.Citations)) continue;
    ReadCrossReferences(record.Citations, list_);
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
}

void HtmlLinks::ReadSubjects(ByteReader& in, bool letters, bool separate_initials) {
  LetterHeadings headings(header_, fold_);
  // In one alphabet the key of a heading letter is the key a target is matched by: one serves.
  const bool same_keys = header_.SortParameters.SortKind == 1;
  bool names_first = header_.FileStatus == kStatusSortedNamesSubjects;
  int alphabet = 0;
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
      headings.StartAlphabet();
    }
    // A subject printed as the one before it is no new subject to the layout.
    const std::string_view printed = PrintedHeading(record.Subject, separate_initials, room_);
    if (!first && printed == printed_) continue;
    first = false;
    printed_.assign(printed);
    if (letters && !(same_keys && !targets_.empty())) {
      if (const char letter = headings.HeadingBefore(record.Subject))
        letters_[alphabet] |= 1u << (letter - 'A');
    }
    if (targets_.empty()) continue;
    hashes_.clear();
    order_.SubjectHashes(record.Subject, hashes_, key_);
    if (letters && same_keys) {
      if (const char letter = HeadingLetter(key_)) letters_[alphabet] |= 1u << (letter - 'A');
    }
    std::string anchor;
    for (const std::uint64_t h : hashes_) {
      const auto it = targets_.find(h);
      if (it == targets_.end() || !it->second.empty()) continue;
      if (anchor.empty()) anchor = AnchorOf(h);
      it->second = anchor;
    }
    if (!anchor.empty()) subjects_.emplace(record.Subject, anchor);
  }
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
