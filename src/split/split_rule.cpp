/*
 * Marks each typed letter in a table of 26 flags, then reads the table from A to Z, which sorts
 * the letters and drops repeats together.
 */
#include "split/split_rule.h"

#include <array>

namespace vx {

std::optional<std::string> SplitLetters(std::string_view typed) {
  std::array<bool, 26> given{};
  for (const char c : typed) {
    if (c >= 'a' && c <= 'z')
      given[static_cast<std::size_t>(c - 'a')] = true;
    else if (c >= 'A' && c <= 'Z')
      given[static_cast<std::size_t>(c - 'A')] = true;
    else
      return std::nullopt;
  }
  std::string letters;
  for (std::size_t i = 0; i < given.size(); ++i)
    if (given[i]) letters.push_back(static_cast<char>('A' + i));
  return letters;
}

}  // namespace vx
