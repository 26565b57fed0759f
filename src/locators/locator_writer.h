// Writing a citation list back under a style, as a walk over its parts that tells the writer of
// an output what each part is: plain text, the dash of a range, the words of a cross reference
// (which a styled file sets in italics) and its targets (which a web page may link).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "locators/citation_list.h"
#include "locators/locator_style.h"

namespace vx {

// What a writer of an output does with each part of a citation list. Text is code page 437 and
// may hold markup pairs; the dash of a range is never part of it (code page 437 has no en dash).
class LocatorHooks {
 public:
  virtual ~LocatorHooks() = default;
  virtual void Text(std::string_view cp437) = 0;
  // The dash between the two numbers of a range.
  virtual void RangeDash() = 0;
  // Around the words "See" or "See also" of a reference.
  virtual void BeginReferenceWord() {}
  virtual void EndReferenceWord() {}
  // Around the name of a target (Target::Name: without the blanks at its ends and one final "."
  // or ","), which is told again as text in between.
  virtual void BeginTarget(std::string_view name) { (void)name; }
  virtual void EndTarget() {}
};

// The print file's hooks: the text appended as it is, a hyphen for the dash.
class PlainLocatorHooks final : public LocatorHooks {
 public:
  explicit PlainLocatorHooks(std::string& out) : out_(out) {}
  void Text(std::string_view cp437) override { out_.append(cp437); }
  void RangeDash() override { out_.push_back('-'); }

 private:
  std::string& out_;
};

// Writes lists back under a style; its working room is reused from list to list.
//  - As keyed (LocatorStyle::AsKeyed), the hooks are told the list exactly as it was read: a
//    hyphen given to RangeDash makes the text read, byte for byte.
//  - A citation it cannot read (LocatorKind::kOther, kEmpty), a range that does not rise, and one
//    with markup inside it are always written as keyed, and so is every part no choice is about.
//  - The page citations keep their keyed separators unless some are joined, dropped or moved;
//    then they are written trimmed, separated by a comma and a blank (a comma alone before an
//    empty citation), the blanks before the first and after the last kept.
//  - A reference whose words are not a real See or See also (CrossReference::Proper) is written
//    as keyed under every style; under the Chicago style a reference that opens the list is
//    written without what was before it: the caller puts the period there.
class CitationWriter {
 public:
  void Write(const CitationList& list, const LocatorStyle& style, LocatorHooks& hooks);

 private:
  struct Item {
    std::uint32_t first;  // the locator, or the first page of a joined run
    std::uint32_t last;   // the last page of a joined run; `first` otherwise
  };
  void WritePages(const CitationList& list, const LocatorStyle& style, LocatorHooks& hooks);
  // Drops the pages that lie inside a range or a joined run of the items, dressed alike; joins
  // the runs of three or more consecutive pages. Each tells whether it changed the items.
  bool DropPagesInsideRanges(const std::vector<Locator>& locators);
  bool JoinRuns(const std::vector<Locator>& locators);
  void WriteLocator(const Locator& locator, bool trimmed, RangeStyle ranges, LocatorHooks& hooks);
  void WriteJoined(const Locator& first, const Locator& last, RangeStyle ranges,
                   LocatorHooks& hooks);
  // `opens`: nothing but blanks and a mark before it; `keep_order`: its targets stay in their
  // order.
  void WriteReference(const CitationList& list, const CrossReference& reference, bool opens,
                      bool keep_order, const LocatorStyle& style, LocatorHooks& hooks);

  std::vector<Item> items_, scratch_;
  std::vector<std::uint32_t> ranges_;
  std::vector<std::uint32_t> order_;
  std::vector<std::string> keys_;
  std::string end_;
};

// The list written back under `style` as plain text (the print file's hooks).
std::string WriteCitationsText(std::string_view field, const LocatorStyle& style,
                               ReferenceWords words = ReferenceWords::kInSpans);

}  // namespace vx
