// The citations of a record as the layout engine prints them under the locator style: written
// back by the locators library (as keyed, byte for byte), cut into the page citations and the
// See also that Chicago sets on a line of its own, and marked for a paragraph sink.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "locators/citation_list.h"
#include "locators/locator_style.h"
#include "locators/locator_writer.h"

namespace vx {

class CitationText {
 public:
  // The field written back under `style` (with a hyphen for the dash), as a field: hidden text,
  // "$" and "000" still to be printed. A view of `field` itself when the style is as keyed; else
  // valid until the next call.
  std::string_view Restyled(std::string_view field, const LocatorStyle& style);
  // Whether the citations last restyled open with a See or See also (nothing but blanks and a
  // mark before it), so that under the Chicago style the period goes between the heading and it.
  bool OpensWithReference() const { return opens_; }
  // The citations last restyled cut before their See also: the rest, and the See also from its
  // words on. False, cutting nothing, when they hold no real See also.
  bool CutSeeAlso(std::string_view& rest, std::string_view& see_also);
  // Rewrites the printed citations that stand in `paragraph` from `from` on with the marks of
  // their dashes, reference words and targets (entry_marks.h). Citations without a reference
  // have only the dashes of their ranges marked, each citation with a hyphen read alone.
  void Mark(std::string& paragraph, std::size_t from);
  // The same, always by reading and writing back the whole list (what Mark is held to).
  void MarkByWritingBack(std::string& paragraph, std::size_t from);

 private:
  CitationList list_, cut_;
  Locator locator_;
  std::string room_;
  std::vector<std::size_t> hyphens_;  // of the ranges' dashes, where the quick marking puts marks
  CitationWriter writer_;
  std::string restyled_, marked_;
  bool opens_ = false;
};

}  // namespace vx
