// Option 10's first screen: the file to split and the directory of its parts, the check that no
// part would be the input, the overwrite warning for the set; then the input opened and its
// header checked.
#include "dialogs/file_name_entry.h"
#include "files/drives.h"
#include "files/failure.h"
#include "split/screens/split_run.h"

namespace vx {
namespace {

constexpr int kInputSlot = 1;
constexpr int kPartsSlot = 2;
constexpr int kCheckingBoxRow = 22;
constexpr int kErrorOutputIsInput = 201;

}  // namespace

void AskSplitFiles(ProgramState& st, SplitRun& run) {
  ClearWorkArea(st, kSplitTitle, 10);
  PutText(st, " This Option will split a sorted SCRIVO file into parts, each a sorted file", 3, 1);
  PutText(st, " of its own; Option 8 merges the parts back into one file.", 4, 1);
  ShowExitLegend(st);
  MoveCursor(st, 6, 1);
  ShowExtensionRule(st, ExtensionRule::kInput);

  st.SlotFileName[kInputSlot] =
      AskFileName(st, kInputSlot, 8, " from which you wish to read the sorted file.",
                  " Enter the filename of the file to be split.");
  run.input_path = st.SlotPath(kInputSlot);
  ShowChosenFile(st, 8, " Path and filename of input file -", run.input_path);

  run.directory =
      AskDirectoryWithPrompt(st, kPartsSlot, 11, " on which you wish to write the parts.");
  run.stem = PartStem(st.SlotFileName[kInputSlot]);
  // Writing a part must never empty the input, under whatever name it is reached.
  for (int n = 1; n <= kMaxParts; ++n)
    if (SameFile(st.drives, run.PartPath(n), run.input_path))
      throw Failure(kErrorOutputIsInput, run.PartPath(n));

  ReleaseBottomLine(st);
  ShowChosenFile(st, 11, " Path and filename of output file -", run.PatternPath());
  PrintLine(st, "");
  // One warning for the whole set of parts.
  ConfirmOverwrite(st, PartNamePattern(run.stem));
}

ByteReader OpenSplitInput(ProgramState& st, SplitRun& run) {
  ShowProgressBox(st, "Checking files", 1, kCheckingBoxRow);
  ByteReader in = OpenForReading(st.drives, run.input_path);
  run.header = ReadSplitHeader(in);
  ShowProgressBox(st, "Checking files", 2, kCheckingBoxRow);
  return in;
}

}  // namespace vx
