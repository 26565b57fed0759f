// What the links of an HTML index must know before its first entry is written: which targets of
// its See and See also references are subjects of the index (so that they link to their entries),
// and which letters head the entries of each alphabet (the line of letter links above them).
// They are read from the index file in two passes of their own, before the one that writes: the
// first takes the targets, reading as records only the lines that may hold a reference; the
// second reads every record, and makes the keys of its new subjects, which tell the subjects that
// the targets name and the letters. Each pass reads the file in parts (files/line_parts.h), each
// part on a thread of its own, and takes what the parts tell in their order. Memory grows with
// the targets of the references, never with the subjects.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "files/byte_reader.h"
#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "locators/heading_order.h"

namespace vx {

class HtmlLinks {
 public:
  HtmlLinks(const FileHeader& header, const FoldTable& fold);

  // Each pass reads `parts`, the readers of the file's records (after its header) in order: one
  // reader for the whole, or the parts of ReadInLineParts. With more than one, the parts are read
  // on up to `threads` threads of their own (ReadingThreads()).
  //
  // The first pass: the records give the targets of their references. Only a line that holds
  // "ee" (as a See and a See also do) is read as a record; one that cannot be read ends its part,
  // and the second pass, which reads every record, throws its failure.
  void ReadTargets(std::vector<ByteReader>& parts, unsigned threads = ReadingThreads());
  // The second pass: the records give the subjects the targets name (the first subject of each
  // name), and with `letters` the letter headings of each alphabet. A new subject is one the
  // layout prints anew, its initials spaced or not as `separate_initials` says. The failure of the
  // first record that cannot be read is thrown.
  void ReadSubjects(std::vector<ByteReader>& parts, bool letters, bool separate_initials = false,
                    unsigned threads = ReadingThreads());

  // The threads the parts are read on, and so the parts worth cutting a file into: the
  // processors the program may use, at most kMostReadingThreads.
  static constexpr unsigned kMostReadingThreads = 8;
  static unsigned ReadingThreads();
  // A part is worth a thread from this many bytes on.
  static constexpr std::uint64_t kLeastPartBytes = 1u << 20;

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
  struct Part;
  // Reads the parts on threads, `read` on each, and takes each back in order with `take`.
  void ReadParts(std::vector<ByteReader>& parts, unsigned threads,
                 const std::function<void(Part&)>& read, const std::function<void(Part&)>& take);
  // What a part tells (on any thread: they only read what the passes before them found): the
  // targets of its references; the letters and the subjects named of its new subjects.
  void ReadTargetsOf(Part& part) const;
  void ReadSubjectsOf(Part& part, bool letters, bool separate_initials) const;
  // The letter and the hashes named of a new subject; those of `taken` are left out, and those
  // given are added to it when it is given.
  char KeySubject(Part& part, std::string_view subject, bool letters,
                  std::vector<std::uint64_t>& named,
                  std::unordered_set<std::uint64_t>* taken) const;
  // What the second pass's parts tell, taken in order: the letters, and the anchors of the
  // subjects that targets name.
  void TakeSubjectsOf(const Part& part);
  // A subject named by the hashes (in order): its anchor is of the first that no subject before
  // it took, and it takes every such hash.
  void TakeNamed(std::string_view subject, const std::uint64_t* hashes, std::size_t count);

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
  // A bit for each of those, by a sign of its text that is quick to tell (SubjectSign): most new
  // subjects the writer asks about are none of them, and are told so without their text hashed.
  static constexpr unsigned kSignBits = 18;
  static std::size_t SubjectSign(std::string_view subject);
  std::vector<std::uint64_t> signs_ = std::vector<std::uint64_t>((1u << kSignBits) / 64);
  std::array<std::uint32_t, 2> letters_{};
  // Carried from one part of the second pass to the next: whether a record has been read, the
  // heading the last one printed, and whether the subjects have begun.
  bool read_any_ = false;
  std::string printed_;
  bool in_subjects_ = false;
  std::vector<std::uint64_t> hashes_;
};

}  // namespace vx
