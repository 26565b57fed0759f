// Option 8: the file prompts, the checks before the merge, and the restart after an error.
#include "merge/screens/merge_option.h"

#include "dialogs/error_trap.h"
#include "dialogs/file_name_entry.h"
#include "dialogs/unfinished_output.h"
#include "files/drives.h"
#include "files/failure.h"
#include "merge/merge_files.h"
#include "merge/screens/merge_mismatch_screen.h"
#include "merge/screens/merge_progress_screen.h"

namespace vx {
namespace {

constexpr int kErrorMergedWithItself = 220;
constexpr int kErrorOutputIsInput = 221;

struct MergeFiles {
  std::string input1, input2, output;  // full DOS paths
  std::string form1, form2, output_form;
};

MergeFiles AskMergeFiles(ProgramState& st) {
  ClearWorkArea(st, "Merge two sorted .IND files", 8);
  PutText(st, " This Option will merge two sorted SCRIVO files, producing a single file", 3, 1);
  PutText(st, " ready for formatting by Options 5 or 9.", 4, 1);
  ShowExitLegend(st);
  MoveCursor(st, 6, 1);
  ShowExtensionRule(st, ExtensionRule::kInput);

  const struct {
    int slot, row;
    const char *directory_prompt, *name_prompt, *caption;
  } inputs[] = {
      {1, 8, " from which you wish to read the 1st sorted file.",
       " Enter the filename of the 1st file.", " Path and filename of 1st input file -"},
      {2, 11, " from which you wish to read the 2nd sorted file.",
       " Enter the filename of the 2nd file.", " Path and filename of 2nd input file -"},
  };
  for (const auto& in : inputs) {
    st.SlotFileName[in.slot] =
        AskFileName(st, in.slot, in.row, in.directory_prompt, in.name_prompt);
    ShowChosenFile(st, in.row, in.caption, st.SlotPath(in.slot));
  }
  // The same name in any directory, or one file under two names (a hard link, two drive letters).
  if (st.SlotFileName[1] == st.SlotFileName[2] ||
      SameFile(st.drives, st.SlotPath(1), st.SlotPath(2)))
    throw Failure(kErrorMergedWithItself);

  st.SlotFileName[3] = AskFileName(st, 3, 14, " on which you want to write the merged file.",
                                   " Enter a filename for this merged file.");
  MergeFiles f;
  f.input1 = st.SlotPath(1);
  f.input2 = st.SlotPath(2);
  f.output = st.SlotPath(3);
  f.form1 = MergeDisplayForm(st.SlotDirectory[1], st.SlotFileName[1]);
  f.form2 = MergeDisplayForm(st.SlotDirectory[2], st.SlotFileName[2]);
  f.output_form = MergeDisplayForm(st.SlotDirectory[3], st.SlotFileName[3]);
  // Writing the output must never empty an input, under whatever name it was reached.
  if (SameFile(st.drives, f.output, f.input1) || SameFile(st.drives, f.output, f.input2))
    throw Failure(kErrorOutputIsInput);

  ReleaseBottomLine(st);
  ShowChosenFile(st, 14, " Path and filename of merged output file -", f.output);
  PrintLine(st, "");
  ConfirmOverwrite(st, st.SlotFileName[3]);
  return f;
}

// One run of the option, from its first screen; failures are thrown, the files closed on the way.
void MergeOnce(ProgramState& st) {
  const MergeFiles f = AskMergeFiles(st);

  ShowProgressBox(st, "Checking files", 1, 22);
  PollForExit(st);
  ByteReader in1 = OpenForReading(st.drives, f.input1);
  PollForExit(st);
  ByteReader in2 = OpenForReading(st.drives, f.input2);
  PollForExit(st);
  ByteWriter out = CreateForWriting(st.drives, f.output);
  StartOutput(st, out);
  const FileHeader header1 = ReadMergeHeader(in1);
  const FileHeader header2 = ReadMergeHeader(in2);
  const MergeCompatibility compat = CheckMergeCompatibility(header1, header2);
  ShowProgressBox(st, "", 2, 22);
  if (!compat.Mergeable()) {
    in1.Close();
    in2.Close();
    out.Close();  // emptied and never written: a signal on the mismatch screen deletes it
    ShowMergeMismatch(st, compat, f.form1, f.form2);
  }

  MergeProgressScreen progress(st, f.form1, f.form2, f.output_form);
  const MergeCounts counts =
      WriteMergedFile(in1, in2, out, header1, header2, st.FoldTable, progress);
  in1.Close();
  in2.Close();
  out.Close();  // the last buffer goes out here, so a full disk is still reported
  FinishOutput(st);
  ShowMergeSummary(st, counts);
}

}  // namespace

std::string MergeDisplayForm(std::string_view directory, std::string_view file_name) {
  std::string form(directory.substr(0, 3));
  if (directory.size() > 3) form += "\xF9\xF9\xF9\xF9\\";
  form += file_name;
  return form;
}

void RunMergeOption(ProgramState& st) {
  st.CurrentOption = 8;
  for (;;) {
    try {
      MergeOnce(st);
      return;
    } catch (const Failure& failure) {
      // The files are closed by now. Errors that end the option leave for the menu from here.
      ReportFailure(st, failure);
    }
  }
}

}  // namespace vx
