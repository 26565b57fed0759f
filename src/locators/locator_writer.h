// Writing a citation list back under a style, as a walk over its parts that tells the writer of
// an output what each part is: plain text, the dash of a range, the words of a cross reference
// (which a styled file sets in italics) and its targets (which a web page may link).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "locators/citation_list.h"
#include "locators/locator_hooks.h"
#include "locators/locator_review.h"
#include "locators/locator_style.h"
#include "locators/target_order.h"

namespace vx {

// Writes lists back under a style; its working room is reused from list to list.
//  - As keyed (LocatorStyle::AsKeyed), the hooks are told the list exactly as it was read: a
//    hyphen given to RangeDash makes the text read, byte for byte.
//  - A citation it cannot read (LocatorKind::kOther, kEmpty), a range that does not rise, and one
//    with markup inside it are always written as keyed, and so is every part no choice is about.
//  - The page citations keep their keyed separators unless some are joined, dropped or moved;
//    then they are written trimmed, separated by a comma and a blank (a comma alone before an
//    empty citation), the blanks before the first and after the last kept. Pages are joined and
//    left out as ReviewLocators finds them in the order written (pages only; a page given twice
//    is the merge's problem flag's to mark); pages that run on into the words of a reference
//    (CitationList::PagesRunOn) are neither moved nor joined.
//  - Under the Chicago style the targets of a reference are written in TargetOrder's order.
//  - A reference whose words are not a real See or See also (CrossReference::Proper) is written
//    as keyed under every style; under the Chicago style a reference that opens the list is
//    written without what was before it: the caller puts the period there.
class CitationWriter {
 public:
  void Write(const CitationList& list, const LocatorStyle& style, LocatorHooks& hooks);

 private:
  void WritePages(const CitationList& list, const LocatorStyle& style, LocatorHooks& hooks);
  void WriteLocator(const Locator& locator, bool trimmed, RangeStyle ranges, LocatorHooks& hooks);
  void WriteJoined(const Locator& first, const Locator& last, RangeStyle ranges,
                   LocatorHooks& hooks);
  // `opens`: nothing but blanks and a mark before it.
  void WriteReference(const CitationList& list, const CrossReference& reference, bool opens,
                      const LocatorStyle& style, LocatorHooks& hooks);

  std::vector<std::uint32_t> written_;  // the order of the citations with the front matter first
  LocatorReview review_;                // of the citations as written, under --join-consecutive
  TargetOrder targets_;
  std::string end_;
};

// The list written back under `style` as plain text (the print file's hooks).
std::string WriteCitationsText(std::string_view field, const LocatorStyle& style,
                               ReferenceWords words = ReferenceWords::kInSpans);

}  // namespace vx
