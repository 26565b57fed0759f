// The number field: one or two digits within a range, taken without Enter.
#include "fields/short_fields.h"
#include "screen/keys.h"

namespace vx {

// Shows the permitted range as a prompt, turns one or two keystrokes into a number and writes the
// outcome over the prompt. The first loop ends on Enter, on 0 where allowed, or on a digit lying
// between the first digits of low and high. With high below 10 that digit is the number; otherwise
// a second loop waits for the other digit. F10 in either loop returns current at once.
FieldAnswer EditNumberField(Console& c, int row, int col, std::string_view value_template, int low,
                            int high, bool zero_allowed, int current) {
  const std::string low_text = NumberText(low);
  const std::string high_text = NumberText(high);
  const std::string prompt =
      std::string(zero_allowed ? "(0 or " : "(") + low_text + "-" + high_text + "):";
  PutMarked(c, prompt, row, col);
  int answer_col = col + static_cast<int>(prompt.size()) + 2;
  MoveCursor(c, row, answer_col, 1);

  int result = 0;
  int first = -1;  // the first digit, once typed
  while (true) {
    const std::string key = c.backend->WaitKey(c.screen);
    if (key == keys::kF10) return {current, true};
    if (key == keys::kEnter) {
      result = current;
      break;
    }
    if (key.size() != 1) continue;
    const char ch = key[0];
    // Tested before the range, so a permitted 0 means no limit and never becomes a first digit.
    if (ch == '0' && zero_allowed) {
      result = kUnlimited;
      break;
    }
    if (ch >= low_text[0] && ch <= high_text[0]) {
      first = ch - '0';
      PutMarked(c, prompt + " " + ch, row, col);
      // The right marker gives way to the cursor, which waits there for a second digit.
      answer_col = col + static_cast<int>(prompt.size()) + 3;
      MoveCursor(c, row, answer_col);
      PrintText(c, " ");
      MoveCursor(c, row, answer_col, 1);
      break;
    }
  }

  if (first >= 0) {
    if (high < 10) {
      result = first;
    } else {
      while (true) {
        const std::string key = c.backend->WaitKey(c.screen);
        if (key == keys::kF10) return {current, true};
        if (key.size() != 1 || key[0] < '0' || key[0] > '9') continue;
        const int value = first * 10 + (key[0] - '0');
        // With high 80 and a first digit 8, a 0 gives 80 and is taken, while a 5 gives 85 and is
        // ignored; the first digit stays.
        if (value <= high) {
          result = value;
          break;
        }
      }
    }
  }

  std::string answer;
  // Typing the current number again also counts as unchanged.
  if (result == current) {
    answer = "[unchanged]";
  } else if (zero_allowed && result == kUnlimited) {
    answer = "Unlimited";
  } else {
    for (char t : value_template) answer += t == '#' ? NumberText(result) : std::string(1, t);
  }
  PutMarked(c, answer, row, col);
  while (CursorColumn(c) < answer_col) PrintText(c, " ");
  return {result, false};
}

}  // namespace vx
