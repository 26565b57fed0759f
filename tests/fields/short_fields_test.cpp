// The choice field, the number field and the settings confirmation driven by key scripts.
#include "fields/short_fields.h"

#include <vector>

#include "support/key_script.h"
#include "support/screen_test.h"

namespace vx::test {
namespace {

using keys::kEnter;
using keys::kF10;
using keys::kF8;

// Fixture for the field tests. A test queues its whole key script first and then makes one
// blocking call, because the field reads the script while it runs. What was on the screen during
// the call is checked through the recorded backend.seen, the final state through Row, AttrRun and
// st.
class ShortFieldsTest : public ScreenTest {
 protected:
  ShortFieldsTest() { ShowExitLegend(st); }  // as on the settings screen
  // Marked text as it shows: the monochrome markers around the text.
  static std::string Marked(const std::string& text) { return "▌" + text + "▐"; }
};

// One row of the choice table. current and value count the choices from 1, so in "Yes/No" a 2
// means No. answer is the text left on the screen: "[unchanged]" when the choice made equals
// current, whether by its key or by Enter.
struct ChoiceCase {
  const char* choices;
  int current;
  std::vector<std::string> keys;
  // The keys offered need not be first letters: "Sort 1/Sort 2" offers (1/2), so the "s" in that
  // row's script is ignored and the "2" decides.
  const char* prompt;
  int value;
  const char* answer;
};

TEST_F(ShortFieldsTest, ChoiceFieldAnswers) {
  const std::vector<ChoiceCase> cases = {
      {"Yes/No", 1, {"n"}, "(Y/N):", 2, "No"},
      {"Yes/No", 1, {"N"}, "(Y/N):", 2, "No"},
      {"Yes/No", 1, {"y"}, "(Y/N):", 1, "[unchanged]"},
      {"Yes/No", 1, {kEnter}, "(Y/N):", 1, "[unchanged]"},
      {"Yes/No", 2, {"x", "1", kF8, " ", "y"}, "(Y/N):", 1, "Yes"},
      {"Single/Double/Triple", 1, {"t"}, "(S/D/T):", 3, "Triple"},
      {"Four lines/New page", 2, {"f"}, "(F/N):", 1, "Four lines"},
      {"Sort 1/Sort 2", 1, {"s", "2"}, "(1/2):", 2, "Sort 2"},
      {"A/B/C", 1, {"c"}, "(A/B/C):", 3, "Drive C"},
  };
  for (const ChoiceCase& cc : cases) {
    SCOPED_TRACE(std::string(cc.choices) + " " + cc.prompt);
    // Each case draws in row 3 and compares the whole row, so text of the case before has to go
    // first.
    ClearScreen(st);
    // Without this, seen.at(0) below would still be the first screen of the first case.
    backend.seen.clear();
    backend.record = true;
    ScriptAll(backend, cc.keys);
    FieldAnswer a = EditChoiceField(st, 3, 63, cc.choices, cc.current);
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.value, cc.value);

    // While waiting: the prompt between the markers, the cursor visible two columns after it.
    const ScreenModel& s = backend.seen.at(0);
    // Prompts are plain ASCII, so bytes equal columns. Marked text could not be measured this way,
    // since each marker takes three bytes in UTF-8 but one column.
    const int prompt_len = static_cast<int>(std::string(cc.prompt).size());
    EXPECT_EQ(RowUtf8(s, 3), std::string(62, ' ') + Marked(cc.prompt));
    EXPECT_TRUE(s.cursor_visible);
    EXPECT_EQ(s.cursor_row, 3);
    // For "(Y/N):" the left marker is in column 63, the six characters in 64-69, the right marker
    // in 70 and the cursor in 63 + 6 + 2 = 71.
    EXPECT_EQ(s.cursor_col, 63 + prompt_len + 2);

    // After: the answer replaces the prompt, highlighted; the rest of the prompt is blank.
    EXPECT_EQ(Row(3), std::string(62, ' ') + Marked(cc.answer));
    const int answer_len = static_cast<int>(std::string(cc.answer).size());
    // Both ends count and the markers are highlighted too: "No" covers columns 63-66.
    EXPECT_TRUE(AttrRun(3, 63, 63 + answer_len + 1, 0x70));
    // The row text above does not show attributes, so the leftover columns are checked for normal
    // video: "No" after "(Y/N):" leaves 67-70. An answer such as "[unchanged]" is longer than the
    // prompt and leaves none.
    if (answer_len < prompt_len) {
      EXPECT_TRUE(AttrRun(3, 63 + answer_len + 2, 63 + prompt_len + 1, 0x07));
    }
    EXPECT_FALSE(st.screen.cursor_visible);
  }
}

TEST_F(ShortFieldsTest, ChoiceFieldF10Cancels) {
  // The "n" after F10 must have no effect: a field that read on would answer 2 instead of keeping
  // 1.
  ScriptAll(backend, {"x", kF10, "n"});
  FieldAnswer a = EditChoiceField(st, 3, 63, "Yes/No", 1);
  EXPECT_TRUE(a.cancelled);
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(Row(3), std::string(62, ' ') + Marked("(Y/N):"));  // the prompt stays
  EXPECT_FALSE(st.screen.cursor_visible);
}

// One row of the number table. Each # in templ is replaced by the number, but an accepted 0 shows
// "Unlimited" instead, and a number equal to current shows "[unchanged]".
struct NumberCase {
  const char* what;
  const char* templ;
  int low, high;
  bool zero_allowed;
  int current;
  std::vector<std::string> keys;
  int value;
  const char* answer;
};

// Digits that cannot lead to a number in range are dropped one at a time. With 30-72, "7", "9",
// "2" gives 72: 79 is too high, so the 9 is dropped and the 7 stays. With "2", "3", "5" the 2
// cannot begin such a number, and 35 results.
TEST_F(ShortFieldsTest, NumberFieldAnswers) {
  const std::vector<NumberCase> cases = {
      {"0 is unlimited", "# chars.", 30, 72, true, 65, {"0"}, kUnlimited, "Unlimited"},
      {"the current value", "# chars.", 30, 72, true, 65, {"6", "5"}, 65, "[unchanged]"},
      {"Enter keeps the current value", "# chars.", 30, 72, true, 65, {kEnter}, 65, "[unchanged]"},
      {"above high waits for another digit",
       "# chars.",
       30,
       72,
       true,
       65,
       {"7", "9", "2"},
       72,
       "72 chars."},
      {"a first digit below low's is ignored",
       "# chars.",
       30,
       72,
       true,
       65,
       {"2", "3", "5"},
       35,
       "35 chars."},
      {"Enter after the first digit does nothing",
       "# chars.",
       30,
       72,
       true,
       65,
       {"7", kEnter, "x", "0"},
       70,
       "70 chars."},
      {"other keys are ignored",
       "# chars.",
       30,
       72,
       true,
       65,
       {"x", kF8, "8", "3", "3"},
       33,
       "33 chars."},
      {"unlimited when it is the current value",
       "# chars.",
       30,
       72,
       true,
       kUnlimited,
       {"0"},
       kUnlimited,
       "[unchanged]"},
      {"one digit is taken at once",
       "Turnover: #",
       1,
       8,
       false,
       8,
       {"9", "0", "5"},
       5,
       "Turnover: 5"},
      {"every # of the template", "#-#", 1, 8, false, 8, {"3"}, 3, "3-3"},
  };
  for (const NumberCase& nc : cases) {
    SCOPED_TRACE(nc.what);
    ClearScreen(st);
    ScriptAll(backend, nc.keys);
    FieldAnswer a =
        EditNumberField(st, 8, 61, nc.templ, nc.low, nc.high, nc.zero_allowed, nc.current);
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.value, nc.value);
    EXPECT_EQ(Row(8), std::string(60, ' ') + Marked(nc.answer));
    const int answer_len = static_cast<int>(std::string(nc.answer).size());
    // The left marker is in column 61 and the text starts in 62, so 62 + length is the right
    // marker: 71 for "72 chars.".
    EXPECT_TRUE(AttrRun(8, 61, 62 + answer_len, 0x70));
  }
}

TEST_F(ShortFieldsTest, NumberFieldWaitsForASecondDigitInRange) {
  // 75 and 79 are both above 72, so after these keys the field still waits with only the 7
  // accepted. That is why the call goes through Run and no answer is examined.
  ScriptAll(backend, {"7", "5", "9"});
  EXPECT_TRUE(Run([&] { EditNumberField(st, 8, 61, "# chars.", 30, 72, true, 65); }));
  EXPECT_EQ(Row(8), std::string(60, ' ') + "▌(0 or 30-72): 7");
}

TEST_F(ShortFieldsTest, NumberFieldPromptFirstDigitAndAnswer) {
  backend.record = true;
  ScriptAll(backend, {"4", "2"});
  FieldAnswer a = EditNumberField(st, 8, 61, "# chars.", 30, 72, true, 65);
  EXPECT_EQ(a.value, 42);

  // The prompt (13 characters) in columns 62-74 between the markers in 61 and 75; the cursor
  // waits just after them.
  const ScreenModel& prompt = backend.seen.at(0);
  EXPECT_EQ(RowUtf8(prompt, 8), std::string(60, ' ') + Marked("(0 or 30-72):"));
  EXPECT_TRUE(prompt.cursor_visible);
  EXPECT_EQ(prompt.cursor_col, 76);

  // The first digit after a blank; the right marker gave way to the cursor, in column 77.
  const ScreenModel& digit = backend.seen.at(1);
  EXPECT_EQ(RowUtf8(digit, 8), std::string(60, ' ') + "▌(0 or 30-72): 4");
  // The highlight now spans the left marker (61), the prompt (62-74), the blank (75) and the digit
  // (76).
  for (int col = 61; col <= 76; ++col) EXPECT_EQ(digit.At(8, col).attr, 0x70) << col;
  EXPECT_EQ(digit.At(8, 77).ch, ' ');
  EXPECT_EQ(digit.At(8, 77).attr, 0x07);
  EXPECT_TRUE(digit.cursor_visible);
  EXPECT_EQ(digit.cursor_col, 77);

  // The answer in 61-71; what is left of the prompt up to the cursor column is blank.
  EXPECT_EQ(Row(8), std::string(60, ' ') + Marked("42 chars."));
  EXPECT_TRUE(AttrRun(8, 61, 71, 0x70));
  EXPECT_TRUE(AttrRun(8, 72, 77, 0x07));
}

TEST_F(ShortFieldsTest, NumberFieldPromptWithoutZero) {
  backend.record = true;
  ScriptAll(backend, {"4"});
  // With zero_allowed false the prompt loses its "0 or" part, and the typed 4 equals the current
  // value.
  EditNumberField(st, 8, 61, "Indent: #", 1, 8, false, 4);
  EXPECT_EQ(RowUtf8(backend.seen.at(0), 8), std::string(60, ' ') + Marked("(1-8):"));
  EXPECT_EQ(Row(8), std::string(60, ' ') + Marked("[unchanged]"));
}

TEST_F(ShortFieldsTest, NumberFieldF10Cancels) {
  // F10 is tried before any digit and after a first one; the pending 6 must be discarded, so both
  // return 65.
  for (const std::vector<std::string>& script :
       {std::vector<std::string>{kF10}, std::vector<std::string>{"6", kF10}}) {
    ScriptAll(backend, script);
    FieldAnswer a = EditNumberField(st, 8, 61, "# chars.", 30, 72, true, 65);
    EXPECT_TRUE(a.cancelled);
    EXPECT_EQ(a.value, 65);
  }
}

TEST_F(ShortFieldsTest, SettingsConfirmation) {
  for (const std::string& last : {kEnter, kF10}) {
    // The first three keys are neither Enter nor F10 and must be passed over; the deciding key
    // itself is the return value.
    ScriptAll(backend, {"y", keys::kEsc, " ", last});
    EXPECT_EQ(AskSettingsConfirmed(st), last);
    EXPECT_EQ(Row(25), std::string(9, ' ') +
                           "If these settings are correct, press <Enter>; otherwise <F10>.");
    EXPECT_TRUE(AttrRun(25, 1, 80, 0x70));
  }
}

}  // namespace
}  // namespace vx::test
