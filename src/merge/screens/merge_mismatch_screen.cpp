// The mismatch screen of option 8.
#include "merge/screens/merge_mismatch_screen.h"

#include "indexfile/text_ops.h"

namespace vx {
namespace {

// The two columns where the files' values start; the file names at row 6 use them too, so each
// name stands over its own values.
constexpr int kColumn1 = 28;
constexpr int kColumn2 = 52;

// "Sorted  " is padded to the eight characters of "Unsorted". A status other than the three
// constants falls through to "Empty (unsorted)".
std::string StatusText(int status) {
  if (status == kStatusUnsorted) return "Unsorted";
  if (status == kStatusSortedMerged || status == kStatusSortedNamesSubjects) return "Sorted  ";
  return "Empty (unsorted)";
}

// Only 1 selects the first word. Values 0 and 2 both give the second, so two files holding them
// show the same word and the row stays unmarked.
std::string Choice(int value, const char* first, const char* second) {
  return value == 1 ? first : second;
}

// One parameter row: the mark, the label and the two values.
void ParameterRow(ProgramState& st, int row, const std::string& label, const std::string& v1,
                  const std::string& v2, bool also_marked = false) {
  // The comparison is of the shown texts, not of the header values. A file sorted as merged and
  // one sorted as names/subjects both read "Sorted  ", so that difference leaves the status row
  // unmarked.
  PutText(st, v1 != v2 || also_marked ? "*" : " ", row, 3);
  PutText(st, label, row, 4);
  PutText(st, v1, row, kColumn1);
  PutText(st, v2, row, kColumn2);
}

}  // namespace

void ShowMergeMismatch(ProgramState& st, const MergeCompatibility& compat, const std::string& form1,
                       const std::string& form2) {
  const MergeInput& a = compat.File1;
  const MergeInput& b = compat.File2;
  // Row 25 lies outside the region 1-24 used for drawing, so the region is moved to 2-25 for the
  // clearing, which spares row 1, and is then put back.
  SetScrollRegion(st, 2, 25);
  ClearScrollRegion(st);
  SetScrollRegion(st, 1, 24);
  PutText(st, "  The files are MISMATCHED, or one or the other is UNSORTED.  They cannot", 3, 1);
  PutText(st, "  be merged.  You must re-sort one, or both, using Option 4 in SCRIVO.", 4, 1);
  DrawFrame(st, 5, 1, 19, 80);
  PutText(st, form1, 6, kColumn1);
  PutText(st, form2, 6, kColumn2);

  // Two files with the same status show equal texts, which alone would give no mark; the last
  // argument marks the row anyway when either status is above 2.
  ParameterRow(st, 8, "Status:", StatusText(a.FileStatus), StatusText(b.FileStatus),
               a.FileStatus > 2 || b.FileStatus > 2);
  ParameterRow(st, 9, "Sort 1 or 2:", Choice(a.SortKind, "Merged", "Names/Subjects"),
               Choice(b.SortKind, "Merged", "Names/Subjects"));
  ParameterRow(st, 10,
               "By letter or word:", Choice(a.LetterByLetter, "Letter-by-letter", "Word-by-word"),
               Choice(b.LetterByLetter, "Letter-by-letter", "Word-by-word"));
  ParameterRow(st, 11, "\"Mac\" and \"Mc\":", Choice(a.MacFloat, "Float", "Sink"),
               Choice(b.MacFloat, "Float", "Sink"));
  ParameterRow(st, 12, "Character 225 (\xE1):", Choice(a.GreekBeta, "Beta", "Eszett"),
               Choice(b.GreekBeta, "Beta", "Eszett"));

  PutText(st, compat.ListsDiffer() ? "*" : " ", 13, 3);
  PutText(st, "Ignored words:", 13, 4);
  if (compat.FirstDifferentWord != 0) {
    PutText(st, "---- different lists ----", 13, 30);
  } else {
    PutText(st, " " + NumberText(static_cast<long long>(a.IgnoredWords.size())), 13, 27);
    PutText(st, " " + NumberText(static_cast<long long>(b.IgnoredWords.size())), 13, 48);
  }

  PutText(st, "* Error(s)", 15, 3);
  PutText(st, "  Option 8 is cancelled.", 16, 3);
  Beep(st);
  MoveCursor(st, 18, 1);
  WaitForSpaceBar(st);
  // Nothing may run after this call: the function is declared [[noreturn]], so coming back here
  // would be undefined behaviour. That is why option 8 closes its three files before it calls this
  // screen.
  AbortToMenu(st);
}

}  // namespace vx
