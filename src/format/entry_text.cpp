// Hidden text, initials and cross references in the fields of a record.
#include "format/entry_text.h"

#include "indexfile/text_ops.h"

namespace vx {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string StripHiddenText(std::string text) {
  if (text.find('{') == std::string::npos) return text;
  std::size_t from = 0;
  for (;;) {
    const auto open = text.find('{', from);
    if (open == std::string::npos) break;
    const auto close = text.find('}', from);
    if (close == std::string::npos || close < open) break;
    text.erase(open, close - open + 1);
    // Resumes where the removed group stood, so one that followed it directly is found too:
    // "{a}{b}c" becomes "c".
    from = open;
  }
  // Removing a group can leave a blank before a comma: "Lee {x}, J" becomes "Lee , J", then "Lee,
  // J".
  return ReplaceAll(TrimBlanks(text), " ,", ",");
}

std::string SeparateInitials(std::string text) {
  // Starting at 1 guarantees a character before the period for the letter test.
  for (std::size_t dot = text.find('.', 1); dot != std::string::npos;
       dot = text.find('.', dot + 1)) {
    if (dot + 1 == text.size()) break;
    if (IsAsciiLetter(text[dot - 1]) && IsAsciiLetter(text[dot + 1])) text.insert(dot + 1, 1, ' ');
  }
  std::string collapsed;
  collapsed.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
    collapsed.push_back(c);
  }
  if (collapsed == " ") collapsed.clear();
  return collapsed;
}

std::size_t FindCrossReference(std::string_view citations) {
  return citations.find("ee also");
}

void MarkCrossReference(std::string& citations) {
  MarkCrossReference(citations, 0);
}

// AppendCitations passes the position of the divider, so in ", See also Law" the divider's own
// comma becomes the period.
void MarkCrossReference(std::string& text, std::size_t from) {
  if (from >= text.size()) return;
  const std::size_t found = FindCrossReference(std::string_view(text).substr(from));
  if (found == std::string_view::npos) return;
  const std::size_t see = from + found;
  // The index is tested before it is decremented, so `from` itself is examined and nothing before
  // it: "12; See also Law" becomes "12. See also Law".
  for (std::size_t i = see; i-- > from;) {
    const char c = text[i];
    if (c == '.' || c == ',' || c == ';') {
      text[i] = '.';
      return;
    }
  }
}

}  // namespace vx
