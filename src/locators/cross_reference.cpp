/*
 * Finds a See also by its bytes and cuts the text of a reference into target names. The names are
 * views into the text given, which must outlive them.
 */
#include "locators/cross_reference.h"

#include "indexfile/text_ops.h"

namespace vx {

std::size_t FindCrossReference(std::string_view citations) {
  return citations.find("ee also");
}

void MarkCrossReference(std::string& citations) {
  MarkCrossReference(citations, 0);
}

void MarkCrossReference(std::string& text, std::size_t from) {
  if (from >= text.size()) return;
  const std::size_t found = FindCrossReference(std::string_view(text).substr(from));
  if (found == std::string_view::npos) return;
  const std::size_t see = from + found;
  // Walks back from the words, never past `from`, and changes one mark at most: "12, 14; see also
  // fog" becomes "12, 14. see also fog".
  for (std::size_t i = see; i-- > from;) {
    const char c = text[i];
    if (c == '.' || c == ',' || c == ';') {
      text[i] = '.';
      return;
    }
  }
}

std::string_view TargetName(std::string_view keyed) {
  std::string_view t = TrimBlanksView(keyed);
  // Takes off one mark only, so "lights.." names "lights."; the second trim serves "lights .".
  if (!t.empty() && (t.back() == '.' || t.back() == ',')) t.remove_suffix(1);
  return TrimBlanksView(t);
}

std::vector<std::string_view> SplitTargets(std::string_view text) {
  std::vector<std::string_view> targets;
  while (!text.empty()) {
    const std::size_t semicolon = text.find(';');
    const std::string_view target = TargetName(text.substr(0, semicolon));
    if (!target.empty()) targets.push_back(target);
    if (semicolon == std::string_view::npos) break;
    text.remove_prefix(semicolon + 1);
  }
  return targets;
}

bool SpansBalanced(std::string_view name) {
  int open = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i + 1 < name.size() && name[i + 1] == '<') {
      ++open;
      // Steps over the second character of the pair, so that it is not read again as part of
      // another.
      ++i;
    } else if (name[i] == '>') {
      if (--open < 0) return false;
      ++i;
    }
  }
  return open == 0;
}

}  // namespace vx
