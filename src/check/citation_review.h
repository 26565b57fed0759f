// The page citations of one record looked over: how many there are, which are empty, which lie
// past the last page, and which are not page citations where the others are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "locators/locator.h"

namespace vx {

struct CitationReview {
  std::size_t Count = 0;              // citations that are not empty
  std::size_t Empty = 0;              // empty citations between, before or after commas
  std::vector<std::string> PastLast;  // citations that reach past the last page
  std::vector<std::string> NotPages;  // not pages, ranges or notes, where others are
};

// Looks over the page citations of a record (ReadLocators of its pages, not "000"). Pages, ranges
// and notes, arabic or roman, are page citations; a roman page is front matter, never past the
// last page. An arabic citation reaches to its last page (a range that does not rise, to its
// first); any other citation to the number it begins with, as the merge orders citations.
// `last_page` 0 checks no page against the end of the book.
CitationReview ReviewPageCitations(const std::vector<Locator>& locators, double last_page);

}  // namespace vx
