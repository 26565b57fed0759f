#include "locators/citation_parts.h"

#include "indexfile/text_ops.h"
#include "locators/citation_list.h"

namespace vx {
namespace {

// The text of `field` from `from` to `to`, two views into it.
std::string_view Between(std::string_view field, const char* from, const char* to) {
  return field.substr(static_cast<std::size_t>(from - field.data()),
                      static_cast<std::size_t>(to - from));
}

}  // namespace

CitationParts SplitCitationParts(std::string_view citations) {
  thread_local CitationList list;  // its room is reused from field to field
  ReadCrossReferences(citations, list, ReferenceWords::kBare);
  CitationParts parts;
  parts.Pages = TrimBlanksView(list.Pages);
  const char* const end = citations.data() + citations.size();
  const CrossReference* const also = list.SeeAlso();
  if (const CrossReference* see = list.See()) {
    parts.HasSee = true;
    // The targets run to the words of the See also, the mark before them included.
    const char* const to = also ? also->Word.data() : end;
    parts.SeeTargets = TrimBlanksView(Between(citations, see->Word.data() + see->Word.size(), to));
  }
  if (also) {
    parts.HasSeeAlso = true;
    parts.SeeAlsoTargets = TrimBlanksView(also->TargetText);
  }
  return parts;
}

}  // namespace vx
