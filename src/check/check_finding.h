// What the proofreading pass of an index file finds: the kinds of finding, their names in the
// report, and one finding with the line it points to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "indexfile/index_record.h"

namespace vx {

// In the order the report counts them.
enum class FindingKind {
  kSeeAlsoTarget,       // a See also names no subject of the file
  kSeeTarget,           // a plain See names no subject of the file
  kSeeWithPages,        // a plain See on an entry that also has page citations
  kSeeCircle,           // plain See references that lead back to where they started
  kSeeSelf,             // a reference to the entry that holds it
  kSeeToSee,            // a reference to a heading that is itself only a plain See
  kSeeAlsoOrder,        // See also targets out of alphabetical order
  kProblemCase,         // "### " left to settle
  kLongLocators,        // too many page citations and no subheadings to break them up
  kPastLastPage,        // a page above the last page of the book
  kOddCitation,         // not a page citation where the others are
  kEmptyCitation,       // an empty citation, or no citations at all
  kConsecutivePages,    // three or more consecutive pages that could be a range
  kPageTwice,           // a citation given twice in one entry
  kInsideRange,         // a page or range inside a range of the same entry
  kFallingRange,        // a range that does not rise
  kMixedRanges,         // ranges keyed in more than one style across the index
  kEmptySubject,        // a subject that prints nothing
  kSimilarSubjects,     // subjects that differ only in case, accents, blanks, punctuation, markup
  kSimilarSubheadings,  // the same for the subheadings of one subject
  kOutOfOrder,          // a record out of order under a Sorted header
  kFileStatus,          // the header marks the file Unsorted or Empty
};
inline constexpr std::size_t kFindingKinds = 22;

// The name of a kind in the report ("see-also-target", ...).
std::string_view FindingKindName(FindingKind kind);

struct Finding {
  std::uint64_t Line = 0;  // the file's line number, header lines included
  FindingKind Kind = FindingKind::kProblemCase;
  std::string Text;      // what is wrong, in CP437 like the file
  bool OnRecord = true;  // false for a finding about the header
  std::string Subject;   // the record's fields, when OnRecord
  std::string Subheading;
  // A repair made in the repaired copy (--fix) rather than a finding: Kind is the kind of finding
  // it mends, Text what was written.
  bool Repair = false;
};

// A finding about `record`.
Finding RecordFinding(std::uint64_t line, FindingKind kind, std::string text,
                      const IndexRecord& record);

// The number of findings of each kind, the records read, and the repairs made.
struct CheckCounts {
  std::uint64_t Records = 0;
  std::array<std::uint64_t, kFindingKinds> ByKind{};
  bool Repairing = false;  // a repaired copy was written
  std::uint64_t Repairs = 0;
  // The findings (repairs are none).
  std::uint64_t Total() const;
};

}  // namespace vx
