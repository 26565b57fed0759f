// Option 10's second screen: how the file is cut, by number of records or at initial letters,
// each question with its current answer highlighted beside it, as on the settings screen.
#include <string>

#include "dialogs/error_trap.h"
#include "fields/field_editor.h"
#include "fields/short_fields.h"
#include "merge/screens/merge_option.h"
#include "split/screens/split_run.h"

namespace vx {
namespace {

constexpr int kValueColumn = 41;
constexpr int kPromptColumn = 61;
constexpr int kHowRow = 5;
constexpr int kValueRow = 7;
constexpr int kLettersLength = 26;
// The number field takes two digits (a range above 9 takes no value of one digit): the records of
// a part are asked in hundreds, 1000 to 9900.
constexpr int kRecordsUnit = 100;
constexpr int kLeastHundreds = 10;
constexpr int kMostHundreds = 99;

std::uint64_t AskRecords(ProgramState& st) {
  PutText(st, " Most records in one part, in hundreds", kValueRow, 1);
  const int current = static_cast<int>(kDefaultRecordsPerPart / kRecordsUnit);
  PutMarked(st, NumberText(current) + "00 records", kValueRow, kValueColumn);
  const FieldAnswer n = EditNumberField(st, kValueRow, kPromptColumn, "#00 records", kLeastHundreds,
                                        kMostHundreds, false, current);
  if (n.cancelled) AbortToMenu(st);
  return static_cast<std::uint64_t>(n.value) * kRecordsUnit;
}

std::string AskLetters(ProgramState& st, bool names_first) {
  PutText(st, " Letters that start new parts", kValueRow, 1);
  PutMarked(st, "HP gives A-G, H-O, P-Z", kValueRow, kValueColumn);
  const int field_row = kValueRow + 1;
  if (names_first)
    PutText(st, " Names and subjects are cut at the same letters, the names first.", field_row + 2,
            1);
  std::string typed;
  for (;;) {
    MoveCursor(st, field_row, 1);
    const EditResult edit = EditField(st, typed, kLettersLength, st.scheme.MonitorKind);
    if (edit.cancelled) AbortToMenu(st);
    typed = edit.text;  // a refused answer is offered again for correction
    if (const std::optional<std::string> letters = SplitLetters(typed)) return *letters;
    st.ErrorCode = kErrorNotALetter;
    ReportError(st);
  }
}

}  // namespace

void AskSplitRule(ProgramState& st, SplitRun& run) {
  ClearWorkArea(st, kSplitTitle, 10);
  ShowExitLegend(st);
  const bool names_first = run.header.SortParameters.SortKind == 2;
  PutText(st,
          " " + MergeDisplayForm(st.SlotDirectory[1], st.SlotFileName[1]) +
              (names_first ? ": names sorted first, then subjects."
                           : ": names and subjects sorted in one alphabet."),
          3, 1);

  PutText(st, " Cut the file into parts by", kHowRow, 1);
  PutMarked(st, "Number of records", kHowRow, kValueColumn);
  const FieldAnswer how =
      EditChoiceField(st, kHowRow, kPromptColumn, "Number of records/Initial letters", 1);
  if (how.cancelled) AbortToMenu(st);
  if (how.value == 1) {
    run.rule.How = SplitRule::Cut::kRecords;
    run.rule.MaxRecords = AskRecords(st);
  } else {
    run.rule.How = SplitRule::Cut::kLetters;
    run.rule.Letters = AskLetters(st, names_first);
  }
  ReleaseBottomLine(st);
}

}  // namespace vx
