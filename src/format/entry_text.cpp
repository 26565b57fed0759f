// Initials and cross references in the fields of a record.
#include "format/entry_text.h"

namespace vx {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string SeparateInitials(std::string text) {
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

void MarkCrossReference(std::string& text, std::size_t from) {
  if (from >= text.size()) return;
  const std::size_t found = FindCrossReference(std::string_view(text).substr(from));
  if (found == std::string_view::npos) return;
  const std::size_t see = from + found;
  for (std::size_t i = see; i-- > from;) {
    const char c = text[i];
    if (c == '.' || c == ',' || c == ';') {
      text[i] = '.';
      return;
    }
  }
}

}  // namespace vx
