// The citations field cut where its references begin, as `vellumax check` has cut it: the page
// citations, a plain See and a See also, each as one text.
#pragma once

#include <string_view>

namespace vx {

// The field cut where its references begin (read with ReferenceWords::kBare); the views point
// into the field.
//  - A See also is where the layout engine finds it (FindCrossReference: the first "ee also"); it
//    begins at the "S" or "s" before that, and its targets are the text after "ee also".
//  - A plain See is the first "See " or "see " (not "See also") that begins the field or follows
//    a ".", "," or ";" (and blanks) before any See also; its targets run to the See also or to the
//    end of the field.
//  - The page citations are the text before the first reference, without the problem flag "### "
//    and the blanks at its ends, and, when a reference follows, without one final ".", "," or ";".
// Every text is without the blanks at its ends.
struct CitationParts {
  std::string_view Pages;
  bool HasSee = false;
  std::string_view SeeTargets;
  bool HasSeeAlso = false;
  std::string_view SeeAlsoTargets;
};
CitationParts SplitCitationParts(std::string_view citations);

}  // namespace vx
