// A citations field read as a whole: the problem flag, the page citations (each a Locator), and
// the cross references after them with their targets. Every byte of the field belongs to one
// part, so that the field can be written back exactly as it was keyed.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "locators/cross_reference.h"
#include "locators/locator.h"

namespace vx {

// A See or a See also. Found where the layout finds them: a See also at the first "ee also" of the
// field (ReferenceWords tells what stands around it); a plain See at the first "See " or "see "
// (not the See also's) that begins the field or follows a ".", "," or ";" and blanks, before the
// See also.
struct CrossReference {
  bool Also = false;
  std::string_view Keyed;   // all of it: from Before to the end of its targets
  std::string_view Before;  // the blanks and the one ".", "," or ";" between it and what precedes
  std::string_view Lead;    // the opening markup pairs just before its words (kInSpans)
  std::string_view Word;    // "See also", "see also", "See", "see"; "ee also" when no "S" leads it
  std::string_view Trail;   // the closing markup pairs just after its words (kInSpans)
  std::string_view TargetText;  // the rest: its targets as keyed, with the ";" between them
  std::size_t FirstTarget = 0;  // its targets in CitationList::Targets
  std::size_t TargetCount = 0;
  // Whether the words are a real "See" or "See also" ("coffee also" holds the "ee also" the layout
  // looks for, but no reference).
  bool Proper() const { return !Word.empty() && (Word[0] == 'S' || Word[0] == 's'); }
  // Whether the words are no reference and nothing stands between them and what precedes them
  // ("12, coffee also"): the text before them then runs on into them, and a change to it (another
  // last page, another last target) could make them a real See also.
  bool RunsOn() const { return !Proper() && Before.empty(); }
};

struct CitationList {
  std::string_view Field;
  std::string_view Flag;                   // "### " (the problem flag) or empty
  std::string_view Pages;                  // from the flag to the first reference's Before
  std::vector<Locator> Locators;           // Pages cut at its commas; none when Pages is blank
  std::vector<CrossReference> References;  // a See, a See also, or a See and then a See also
  std::vector<Target> Targets;             // the targets of every reference, in order

  std::span<const Target> TargetsOf(const CrossReference& reference) const {
    return std::span<const Target>(Targets).subspan(reference.FirstTarget, reference.TargetCount);
  }
  const CrossReference* See() const;
  const CrossReference* SeeAlso() const;
  // Whether the page citations are "000", the mark of an entry without page citations.
  bool NoPages() const;
  // Whether the page citations run on into the words of the first reference (RunsOn): then they
  // stay in their keyed order, none joined, left out or moved.
  bool PagesRunOn() const { return !References.empty() && References.front().RunsOn(); }

  std::string room;  // where a citation with markup is read
};

// Reads `field` (a Citations field as stored, or the citations as the layout engine has them)
// into `list`, whose room is reused; the views point into `field`.
void ReadCitations(std::string_view field, CitationList& list,
                   ReferenceWords words = ReferenceWords::kInSpans);
// The same without reading the page citations: Pages is cut out, Locators left empty.
void ReadCrossReferences(std::string_view field, CitationList& list,
                         ReferenceWords words = ReferenceWords::kInSpans);

// Cuts a list of page citations at its commas into `locators` (none when it is blank); `room` is
// where a citation with markup is read.
void ReadLocators(std::string_view pages, std::vector<Locator>& locators, std::string& room);

// Whether a text is "000", the mark of an entry without page citations.
bool IsNoCitationsMark(std::string_view text);

}  // namespace vx
