#include "check/reference_text.h"

#include "format/entry_text.h"
#include "indexfile/index_record.h"

namespace vx {
namespace {

constexpr std::string_view kSeeAlsoMark = "ee also";

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// The text without one final mark of `marks` (and the blanks around it).
std::string_view WithoutFinal(std::string_view t, std::string_view marks) {
  t = Trimmed(t);
  if (!t.empty() && marks.find(t.back()) != std::string_view::npos) t.remove_suffix(1);
  return Trimmed(t);
}

// Whether a plain See may begin at `at`: at the start, or after ".", "," or ";" and blanks.
bool BeginsReference(std::string_view t, std::size_t at) {
  std::size_t i = at;
  while (i > 0 && t[i - 1] == ' ') --i;
  if (i == 0) return true;
  const char c = t[i - 1];
  return (c == '.' || c == ',' || c == ';');
}

}  // namespace

CitationParts SplitCitationParts(std::string_view citations) {
  CitationParts parts;
  std::string_view t = citations;
  if (IsProblemCase(t)) t.remove_prefix(4);
  t = Trimmed(t);

  std::size_t end = t.size();  // where the first reference begins
  const std::size_t also = FindCrossReference(t);
  std::size_t also_start = std::string_view::npos;
  if (also != std::string_view::npos) {
    also_start = also > 0 && (t[also - 1] == 'S' || t[also - 1] == 's') ? also - 1 : also;
    parts.HasSeeAlso = true;
    parts.SeeAlsoTargets = Trimmed(t.substr(also + kSeeAlsoMark.size()));
    end = also_start;
  }
  for (std::size_t at = 0; at + 4 <= end; ++at) {
    const std::string_view word = t.substr(at, 4);
    if ((word != "See " && word != "see ") || at == also_start || !BeginsReference(t, at)) continue;
    parts.HasSee = true;
    parts.SeeTargets = Trimmed(t.substr(at + 4, end - at - 4));
    end = at;
    break;
  }
  // The mark before a reference belongs to it; at the end of the field a mark is left alone.
  parts.Pages = end < t.size() ? WithoutFinal(t.substr(0, end), ".,;") : t;
  return parts;
}

std::vector<std::string_view> SplitTargets(std::string_view text) {
  std::vector<std::string_view> targets;
  while (!text.empty()) {
    const std::size_t semicolon = text.find(';');
    const std::string_view target = WithoutFinal(text.substr(0, semicolon), ".,");
    if (!target.empty()) targets.push_back(target);
    if (semicolon == std::string_view::npos) break;
    text.remove_prefix(semicolon + 1);
  }
  return targets;
}

bool IsNoCitationsMark(std::string_view pages) {
  return pages == "000";
}

}  // namespace vx
