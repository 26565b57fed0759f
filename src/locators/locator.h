// One page citation read: a page, a range of pages or a note, arabic or roman, with the markup
// and hidden text around it; or any other text, which is kept as keyed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

enum class LocatorKind : std::uint8_t {
  kEmpty,  // nothing printed: an empty citation between commas, or only hidden text ("{12}")
  kPage,   // "23", "ix"
  kRange,  // "23-25", "130-3", "23 - 25", "ix-xii"; also one that does not rise ("45-40")
  kNote,   // a page and a note on it: "45n3", "52 n6", "45n", "45nn"
  kOther,  // anything else: "passim", "23f", "fig. 3", "xii-5"
};

enum class PageNumbering : std::uint8_t { kArabic, kRoman };

// The ways a rising range of arabic pages may be keyed, as bits; one range may be keyed in
// several at once (34-36 is whole and Chicago's, 101-3 Chicago's and the shortest).
enum RangeForm : std::uint8_t {
  kRangeWhole = 1,     // the end written whole: 23-29, 101-103
  kRangeChicago = 2,   // the end as the Chicago Manual of Style writes it: 101-3, 321-28
  kRangeShortest = 4,  // the end from its first changed digit: 101-3, 321-8
};

struct Locator {
  // The citation as keyed, with the blanks around it.
  std::string_view Keyed;
  LocatorKind Kind = LocatorKind::kEmpty;
  PageNumbering Numbering = PageNumbering::kArabic;
  // A page or a note: its page, twice. A range: its first page and its last, the end taking the
  // first page's leading digits when it is keyed with fewer ("130-3" ends at 133).
  double First = 0;
  double Last = 0;
  // A range whose last page is above its first. One that is not is kept as keyed.
  bool Rises = false;
  // A rising range of arabic pages: the RangeForm bits of the way it is keyed.
  std::uint8_t Forms = 0;

  // Where the printed citation stands in Keyed when it stands there in one piece, with only
  // blanks and opening markup pairs before it and blanks, closing markup pairs and hidden text
  // after it (" b<23-9>b", "12{0012}"); all empty when it does not ("b<2>b3", "{x}12").
  std::string_view Before;  // the markup before it: "b<"
  std::string_view Core;    // the printed page, range or note: "23-9"
  std::string_view After;   // the markup and hidden text after it: ">b", "{0012}"
  // The parts of the Core.
  std::string_view Start;  // the page, or the first page of a range: "23"
  std::string_view Dash;   // a range: the hyphen with the blanks around it: "-", " - "
  std::string_view End;    // a range: its end as keyed: "9"
  std::string_view Note;   // a note: what follows the page: "n3", " n6"

  // Whether the citation is its Core alone: no markup or hidden text around it.
  bool Bare() const { return !Core.empty() && Before.empty() && After.empty(); }
};

// The citation as printed: hidden text and markup pairs left out, blanks trimmed.
std::string PrintedCitation(std::string_view citation);

// Reads one citation (a text between the commas of a citation list). `room` is where its printed
// form is made when it has markup or hidden text.
void ReadLocator(std::string_view citation, Locator& locator, std::string& room);
Locator ReadLocator(std::string_view citation);

// Whether two citations are dressed alike: each stands in one piece with the same markup and
// hidden text around it (both bare, or both "b<...>b").
bool DressedAlike(const Locator& a, const Locator& b);

// Whether a writer tells the dash of the range as a dash (LocatorHooks::RangeDash): a rising
// range that stands in one piece. Any other hyphen is text.
bool HasRangeDash(const Locator& locator);

// The position in `citation` of the hyphen of its dash when the citation, read alone, has one
// (HasRangeDash); std::string_view::npos when it has none. The usual range, digits, a hyphen and
// digits, is told without being read whole; `scratch` and `room` are where any other is read.
std::size_t RangeDashAt(std::string_view citation, Locator& scratch, std::string& room);

// Whether page `next` continues a run of consecutive pages that `page` ends, so that three or more
// such pages may be joined into a range: both pages of one numbering, each standing in one piece
// and not keyed with a leading zero, dressed alike, `next` the page after `page`.
bool ContinuesRun(const Locator& page, const Locator& next);

// Whether a page or a rising range lies within the rising range `range` of the same numbering:
// its first page not below the range's, its last not above (a citation lies within itself).
bool WithinRange(const Locator& locator, const Locator& range);

}  // namespace vx
