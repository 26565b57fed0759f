// Option 9's first screen: the input and print file prompts, the overwrite warning, then the two
// files opened and the input's header checked under the run's first error trap.
#include <string>

#include "dialogs/error_trap.h"
#include "dialogs/file_name_entry.h"
#include "dialogs/unfinished_output.h"
#include "files/drives.h"
#include "files/failure.h"
#include "format/print_file_writer.h"
#include "format/screens/format_run.h"

namespace vx {
namespace {

constexpr int kInputSlot = 1;
constexpr int kPrintSlot = 3;
constexpr int kCheckingBoxRow = 20;
constexpr int kErrorOutputIsInput = 201;
constexpr int kErrorNotSorted = 212;

void OpenAndCheck(ProgramState& st, FormatRun& run, FormatChannels& channels) {
  // The print file is emptied when it is opened: it must never be the input under another name.
  if (SameFile(st.drives, run.print_path, run.input_path))
    throw Failure(kErrorOutputIsInput, run.print_path);
  channels.in.emplace(OpenForReading(st.drives, run.input_path));
  channels.out.emplace(CreateForWriting(st.drives, run.print_path));
  channels.out->WriteBehindFrom(kLayoutWrittenBehindFrom);
  // Emptied, the print file is unfinished through the settings too, until it is written.
  StartOutput(st, *channels.out);
  RaiseHeaderError(ReadFileHeader(*channels.in, run.header), run.input_path);
  if (run.header.FileStatus > kStatusSortedNamesSubjects)
    throw Failure(kErrorNotSorted, run.input_path);
}

}  // namespace

void AskFormatFiles(ProgramState& st, FormatRun& run, FormatChannels& channels) {
  ClearWorkArea(st, kFormatRunTitle, 9);
  ShowExitLegend(st);

  MoveCursor(st, 3, 1);
  ShowExtensionRule(st, ExtensionRule::kInput);
  st.SlotFileName[kInputSlot] = AskFileName(st, kInputSlot, 5, " from which you wish to read.",
                                            " Enter the filename of the sorted .IND file ");
  ShowChosenFile(st, 5, " Path and filename of input file -", st.SlotPath(kInputSlot));

  MoveCursor(st, 8, 1);
  ShowExtensionRule(st, ExtensionRule::kPrint);
  st.PrintFileMode = true;
  st.SlotFileName[kPrintSlot] =
      AskFileName(st, kPrintSlot, 10, " on which you wish to write the formatted print file.",
                  " Enter a NEW filename for this print file.");
  ReleaseBottomLine(st);
  ShowChosenFile(st, 10, " Path and filename of print file -", st.SlotPath(kPrintSlot));
  PrintLine(st, "");
  ConfirmOverwrite(st, st.SlotFileName[kPrintSlot]);

  run.input_path = st.SlotPath(kInputSlot);
  run.print_path = st.SlotPath(kPrintSlot);
  ShowProgressBox(st, "Checking files", 1, kCheckingBoxRow);
  try {
    OpenAndCheck(st, run, channels);
  } catch (const Failure& failure) {
    channels.Drop();
    ReportFailure(st, failure);
    AbortToMenu(st);
  }
  ShowProgressBox(st, "Checking files", 2, kCheckingBoxRow);
}

}  // namespace vx
