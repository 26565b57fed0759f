// The choice field: a prompt of key letters, one keystroke, the chosen option's name.
#include <vector>

#include "fields/short_fields.h"
#include "screen/keys.h"

namespace vx {
namespace {

constexpr std::size_t kMaxOptions = 5;

// Text past the fifth option is dropped; an empty string still yields one empty option, so
// options[0] always exists.
std::vector<std::string> SplitOptions(std::string_view choices) {
  std::vector<std::string> options;
  std::size_t start = 0;
  while (options.size() < kMaxOptions) {
    std::size_t slash = choices.find('/', start);
    // With no slash left the length is npos - start, which substr cuts to the rest of the text.
    options.emplace_back(choices.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return options;
}

// The first letter of each option; when the first two options begin alike ("Sort 1/Sort 2") the
// list has those two options only, keyed by the character after the first option's first blank.
std::string KeyLetters(std::vector<std::string>& options) {
  if (options.size() >= 2 && !options[0].empty() && !options[1].empty() &&
      options[0][0] == options[1][0]) {
    std::size_t at = options[0].find(' ');
    // For "Sort 1/Sort 2" the blank is at 4, so the keys are 1 and 2; both names must reach index
    // 5.
    if (at != std::string::npos && at + 1 < options[0].size() && at + 1 < options[1].size()) {
      options.resize(2);
      return {options[0][at + 1], options[1][at + 1]};
    }
  }
  std::string letters;
  // A blank holds an empty option's place, so letters and options keep the same indexes; the key
  // loop skips it.
  for (const std::string& o : options) letters += o.empty() ? ' ' : o[0];
  return letters;
}

char Upper(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
}

}  // namespace

// Returns the option's number from 1, with true only for F10, which gives current back unchanged;
// keys that match nothing are ignored.
FieldAnswer EditChoiceField(Console& c, int row, int col, std::string_view choices, int current) {
  std::vector<std::string> options = SplitOptions(choices);
  const std::string letters = KeyLetters(options);

  std::string prompt = "(";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) prompt += '/';
    prompt += letters[i];
  }
  prompt += "):";
  PutMarked(c, prompt, row, col);
  const int answer_col = col + static_cast<int>(prompt.size()) + 2;
  MoveCursor(c, row, answer_col, 1);

  int result = 0;
  bool answered = false;
  while (!answered) {
    const std::string key = c.backend->WaitKey(c.screen);
    if (key == keys::kF10) {
      MoveCursor(c, kKeep, kKeep, 0);
      return {current, true};
    }
    if (key == keys::kEnter) {
      result = current;
      answered = true;
    } else if (key.size() == 1) {
      for (std::size_t i = 0; i < letters.size() && !answered; ++i) {
        if (letters[i] != ' ' && Upper(letters[i]) == Upper(key[0])) {
          result = static_cast<int>(i) + 1;
          answered = true;
        }
      }
    }
  }

  std::string answer = "[unchanged]";
  // A result other than current came from a matched letter, so result - 1 is a valid index even
  // when current is 0.
  if (result != current) {
    const std::string& name = options[static_cast<std::size_t>(result - 1)];
    answer = (options[0] == "A" ? "Drive " : "") + name;
  }
  // The answer goes over the prompt, and blanks clear what is left of it before answer_col.
  PutMarked(c, answer, row, col);
  while (CursorColumn(c) < answer_col) PrintText(c, " ");
  MoveCursor(c, kKeep, kKeep, 0);
  return {result, false};
}

}  // namespace vx
