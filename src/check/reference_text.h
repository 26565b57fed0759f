// The parts of a citations field: the page citations, a plain See reference and a See also
// reference, and the targets a reference names.
#pragma once

#include <string_view>
#include <vector>

namespace vx {

// The field cut where its references begin; the views point into the field.
//  - A See also is where the layout engine finds it (FindCrossReference: the first "ee also"); it
//    begins at the "S" or "s" before that, and its targets are the text after "ee also".
//  - A plain See is the first "See " or "see " (not "See also") that begins the field or follows
//    a ".", "," or ";" (and blanks) before any See also; its targets run to the See also or to the
//    end of the field.
//  - The page citations are the text before the first reference, without the problem flag "### "
//    and the blanks at its ends, and, when a reference follows, without one final ".", "," or ";".
struct CitationParts {
  std::string_view Pages;
  bool HasSee = false;
  std::string_view SeeTargets;
  bool HasSeeAlso = false;
  std::string_view SeeAlsoTargets;
};
CitationParts SplitCitationParts(std::string_view citations);

// The targets of a reference: its text split at ";", each without the blanks at its ends and
// without a final "." or ","; empty targets are left out. "fog signals; lights." gives
// "fog signals" and "lights".
std::vector<std::string_view> SplitTargets(std::string_view text);

// Whether the page citations are "000", the mark of an entry without page citations.
bool IsNoCitationsMark(std::string_view pages);

}  // namespace vx
