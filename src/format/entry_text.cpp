// Initials in the fields of a record.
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

}  // namespace vx
