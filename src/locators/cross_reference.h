// The cross references of a citation list: where a See also stands (the words the layout
// recognises) and where a plain See does, the punctuation the layout sets before a See also, and
// the targets a reference names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Where the cross reference of the citations is: the position of their first "ee also" (so that a
// capital and a small "See also" both count), std::string_view::npos when they hold none.
std::size_t FindCrossReference(std::string_view citations);

// When the citations hold "ee also", the nearest ".", "," or ";" before it becomes ".".
void MarkCrossReference(std::string& citations);
// The same for the citations that stand in `text` from position `from` (0-based) on.
void MarkCrossReference(std::string& text, std::size_t from);

// How the words of a reference are recognised.
enum class ReferenceWords : unsigned char {
  // "See " and "see " as they stand, and the "S" or "s" just before the "ee also" of a See also.
  kBare,
  // The same words inside markup pairs too: "i<See>i Harbours", "i<See also>i flatboats" (the
  // pairs, each named by a letter or a digit, belong to the reference, not to the citation or the
  // target beside it).
  kInSpans,
};

// The target a reference names, one of the texts between its semicolons.
struct Target {
  std::string_view Keyed;  // as keyed, with the blanks around it
  // Without the blanks at its ends and one final "." or "," ("lights." names "lights"); empty
  // for a target of blanks alone.
  std::string_view Name;
};
// The name of a target keyed as `keyed`.
std::string_view TargetName(std::string_view keyed);

// Whether the markup pairs of a target's name close every span they open and no span opened
// before the name, as the styled files read the pairs (a character followed by "<" opens a span,
// ">" and the character after it close one): only such a name can be set apart, linked or moved
// without cutting a span. "harbours>i" of "i<See also lights; harbours>i" cannot.
bool SpansBalanced(std::string_view name);

// The targets of a reference: its text split at ";", each named by TargetName; empty targets are
// left out. "fog signals; lights." gives "fog signals" and "lights".
std::vector<std::string_view> SplitTargets(std::string_view text);

}  // namespace vx
