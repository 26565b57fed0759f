// Hidden text and initials in the subject and subheading of a record.
#include "format/entry_text.h"

#include "files/byte_scan.h"
#include "indexfile/hidden_text.h"

namespace vx {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Holds(std::string_view text, char c) {
  const char* const end = text.data() + text.size();
  return FindFirstOf(text.data(), end, c, c) != end;
}

// Whether SeparateInitials would change the text: a period between two letters, a run of
// blanks, or a text that is one blank.
bool InitialsChange(std::string_view t) {
  if (t == " " || t.find("  ") != std::string_view::npos) return true;
  if (!Holds(t, '.')) return false;
  for (std::size_t i = 1; i + 1 < t.size(); ++i)
    if (t[i] == '.' && IsAsciiLetter(t[i - 1]) && IsAsciiLetter(t[i + 1])) return true;
  return false;
}

}  // namespace

std::string_view PrintedHeading(std::string_view field, bool separate_initials, std::string& room) {
  std::string_view text = field;
  if (Holds(field, '{')) {
    room = StripHiddenText(std::string(field));
    text = room;
  }
  if (separate_initials && InitialsChange(text)) {
    room = SeparateInitials(std::string(text));
    text = room;
  }
  return text;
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

}  // namespace vx
