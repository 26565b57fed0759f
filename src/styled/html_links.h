// What the links of an HTML index must know before its first entry is written: which targets of
// its See and See also references are subjects of the index (so that they link to their entries),
// and which letters head the entries of each alphabet (the line of letter links above them).
// They are read from the index file in two passes of their own, before the one that writes: the
// first takes the targets, reading as records only the lines that may hold a reference; the
// second reads every record, and the keys of its new subjects, which tell the subjects that the
// targets name and the letters, are made on threads of their own. Memory grows with the targets
// of the references, never with the subjects.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/byte_reader.h"
#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "locators/citation_list.h"
#include "locators/heading_order.h"

namespace vx {

class HtmlLinks {
 public:
  HtmlLinks(const FileHeader& header, const FoldTable& fold);

  // The first pass: the records of `in` (after its header) give the targets of their references.
  // Only a line that holds "ee" (as a See and a See also do) is read as a record; one that cannot
  // be read ends the pass, and the second pass, which reads every record, throws its failure.
  void ReadTargets(ByteReader& in);
  // The second pass: the records give the subjects the targets name (the first subject of each
  // name), and with `letters` the letter headings of each alphabet. A new subject is one the
  // layout prints anew, its initials spaced or not as `separate_initials` says. The keys of the
  // new subjects are made on up to `threads` threads of their own (KeyingThreads()).
  void ReadSubjects(ByteReader& in, bool letters, bool separate_initials = false,
                    unsigned threads = KeyingThreads());

  // The threads that make the keys of the second pass: the processors the program may use but
  // the one that reads, at most kMostKeyingThreads.
  static constexpr unsigned kMostKeyingThreads = 4;
  static unsigned KeyingThreads();

  // The anchor ("s" and 16 hex digits) of the entry a target names, empty when it names none.
  std::string TargetAnchor(std::string_view target);
  // The anchor a new subject (its field as read) carries, empty when no target names it; each
  // anchor is given once.
  std::string SubjectAnchor(std::string_view subject);
  // The letters (bit 0 for A) that head entries in the first alphabet (0) and, in a
  // Names/Subjects index, the second (1).
  std::uint32_t Letters(int alphabet) const { return letters_[alphabet]; }

 private:
  static std::string AnchorOf(std::uint64_t hash);
  // The targets of one record's citations, when they may hold a reference.
  void AddTargets(std::string_view citations);
  struct SubjectBatch;
  // Makes the keys of a batch of new subjects, and from them what it tells (on any thread: it
  // only reads the targets).
  void KeyBatch(SubjectBatch& batch, bool letters) const;
  // What a batch tells, taken in the order of the subjects: the letters, and the anchors of the
  // subjects that targets name.
  void TakeBatch(const SubjectBatch& batch);

  FileHeader header_;
  FoldTable fold_;
  HeadingOrder order_;
  // The hashes targets may be found under; a found one gives the anchor of its subject.
  std::unordered_map<std::uint64_t, std::string> targets_;
  // The subjects named by a target, as read, with their anchors, until each is given.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> subjects_;
  std::array<std::uint32_t, 2> letters_{};
  CitationList list_;
  std::vector<std::uint64_t> hashes_;
  std::string printed_, room_;
};

}  // namespace vx
