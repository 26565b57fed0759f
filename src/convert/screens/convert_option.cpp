// Option 11's screens: the two file prompts, the progress rows and the end.
#include "convert/screens/convert_option.h"

#include <string>

#include "convert/convert_file.h"
#include "convert/ignore_words.h"
#include "convert/old_header.h"
#include "convert/screens/display_path.h"
#include "dialogs/error_trap.h"
#include "dialogs/file_name_entry.h"
#include "dialogs/unfinished_output.h"
#include "files/drives.h"
#include "files/failure.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

constexpr int kInputSlot = 1;
constexpr int kOutputSlot = 2;
constexpr int kCountColumn = 21;
constexpr int kReadRow = 5;
constexpr int kWrittenRow = 8;

// The running counts over the "0" of the progress rows, each as it changes; F10 is looked for
// before each read and each write.
class ProgressRows : public RunProgress {
 public:
  explicit ProgressRows(ProgramState& st) : st_(st) {}
  void Poll() override { PollForExit(st_); }
  void Counted(const RunCounts& counts) override {
    if (counts.Read1 != shown_.Read1) PutText(st_, CountText(counts.Read1), kReadRow, kCountColumn);
    if (counts.Written != shown_.Written) {
      PutText(st_, CountText(counts.Written), kWrittenRow, kCountColumn);
      // The conversion waits for no key: the counts are brought to the display as they grow.
      RefreshDisplayNowAndThen(st_);
    }
    shown_ = counts;
  }

 private:
  static std::string CountText(std::uint64_t count) {
    return NumberText(static_cast<long long>(count));
  }

  ProgramState& st_;
  RunCounts shown_;  // the counts on the screen
};

// The prompt for one file, then the path accepted in its place.
void AskFile(ProgramState& st, int slot, int row, std::string_view directory_prompt,
             std::string_view name_prompt, std::string_view caption) {
  st.SlotFileName[slot] = AskFileName(st, slot, row, directory_prompt, name_prompt);
  ShowChosenFile(st, row, caption, st.SlotPath(slot));
}

void ShowProgressScreen(ProgramState& st, bool word_file_used) {
  SetScrollRegion(st, 2, 25);
  ClearScrollRegion(st);
  SetScrollRegion(st, 1, 24);
  const std::string input = DisplayFileName(st.SlotDirectory[kInputSlot], st.SlotFileName[1]);
  const std::string output = DisplayFileName(st.SlotDirectory[kOutputSlot], st.SlotFileName[2]);
  PutText(st, "Reading file: " + input, 4, 5);
  PutText(st, "Reading record #0", kReadRow, 5);
  PutText(st, "Writing file: " + output, 7, 5);
  PutText(st, "Writing record #0", kWrittenRow, 5);
  PutText(st,
          word_file_used ? "Using user-specified words in \"IGNORE.DEF\"."
                         : "File \"IGNORE.DEF\" not found.  Using default settings.",
          10, 5);
}

// One run of the option from its first screen; failures leave it as Failure.
void ConvertOnce(ProgramState& st) {
  st.CurrentOption = 11;
  ClearWorkArea(st, "Convert an old .IND file", 11);
  st.LineTable[1] = "This utility will convert old-style (pre-8.00) .IND files to the";
  st.LineTable[2] = "format required by the current versions (8.02) of SCRIVO and VELLUMAX.";
  PutLines(st, 3, 2, 2);
  MoveCursor(st, 6, 1);
  ShowExtensionRule(st, ExtensionRule::kInput);

  AskFile(st, kInputSlot, 8, " from which you wish to read the old .IND file.",
          " Enter the filename of the old file.", " Path and filename of old-style input file -");
  AskFile(st, kOutputSlot, 11, " on which you wish to write the converted file.",
          " Enter the filename to be assigned the new (converted) file.",
          " Path and filename of converted output file -");
  PrintLine(st, "");
  ConfirmOverwrite(st, st.SlotFileName[kOutputSlot]);

  const std::string input_path = st.SlotPath(kInputSlot);
  const std::string output_path = st.SlotPath(kOutputSlot);
  // Also through another drive letter or another spelling: the output would empty the input.
  if (SameFile(st.drives, input_path, output_path)) throw Failure(201);

  PollForExit(st);
  ByteReader in = OpenForReading(st.drives, input_path);
  PollForExit(st);
  ByteWriter out = CreateForWriting(st.drives, output_path);
  StartOutput(st, out);
  FileHeader header = ReadOldHeader(in);

  const bool word_file_used =
      LoadIgnoreWordList(st.drives, {st.SlotDirectory[kOutputSlot], st.SlotDirectory[kInputSlot]},
                         header.IgnoredWords);
  ShowProgressScreen(st, word_file_used);
  RefreshDisplay(st);

  ProgressRows progress(st);
  WriteConvertedFile(in, header, out, progress);
  in.Close();
  out.Close();
  FinishOutput(st);

  ReleaseBottomLine(st);
  PutText(st, "Done.", 12, 5);
  MoveCursor(st, 14, 1);
  WaitForSpaceBar(st);
}

}  // namespace

void RunConversionOption(ProgramState& st) {
  for (;;) {
    try {
      ConvertOnce(st);
      return;
    } catch (const Failure& failure) {
      // The files are closed by now; after the report the option starts again, unless the
      // report itself leaves for the menu.
      ReportFailure(st, failure);
    }
  }
}

}  // namespace vx
