// What the links of an HTML index must know before its first entry is written: which targets of
// its See and See also references are subjects of the index (so that they link to their entries),
// and which letters head the entries of each alphabet (the line of letter links above them).
// They are read from the index file in two passes of their own, before the one that writes: the
// first takes the targets, the second the subjects that they name and the letters. Memory grows
// with the targets of the references, never with the subjects.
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
  void ReadTargets(ByteReader& in);
  // The second pass: the records give the subjects the targets name (the first subject of each
  // name), and with `letters` the letter headings of each alphabet. A new subject is one the
  // layout prints anew, its initials spaced or not as `separate_initials` says.
  void ReadSubjects(ByteReader& in, bool letters, bool separate_initials = false);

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
  std::string key_, printed_, room_;
};

}  // namespace vx
