/*
 * Runs the split with one object serving as both its progress display and the opener of its output
 * files. The split loop calls Open, writes through the sink it returns, and calls Close before the
 * next Open, reporting its totals through Counted as it goes. Opened parts are remembered by path
 * and file identity, which RemoveParts uses when a Failure or Interrupted ends the run.
 */
#include "split/screens/split_progress_screen.h"

#include <sys/stat.h>

#include "files/drives.h"
#include "files/host_io.h"
#include "indexfile/text_ops.h"
#include "merge/screens/merge_option.h"
#include "screen/backend.h"

namespace vx {
namespace {

constexpr int kCountColumn = 50;
constexpr int kInputRow = 4;
constexpr int kPartRow = 6;

// A count over the one before it: the blanks after it wipe a longer number.
void ShowCount(ProgramState& st, int row, std::uint64_t count) {
  PutText(st, NumberText(static_cast<long long>(count)) + "          ", row, kCountColumn);
  RefreshDisplayNowAndThen(st);
}

}  // namespace

SplitProgressScreen::SplitProgressScreen(ProgramState& st, const SplitRun& run)
    : st_(st), run_(run) {
  SetScrollRegion(st, 2, 25);
  ClearScrollRegion(st);
  SetScrollRegion(st, 1, 24);
  PutText(st, "File " + MergeDisplayForm(st.SlotDirectory[1], st.SlotFileName[1]), kInputRow, 1);
  PutText(st, "- reading data record #0", kInputRow, 27);
  RefreshDisplay(st);
}

void SplitProgressScreen::Counted(const RunCounts& counts) {
  if (counts.Read1 != shown_.Read1) ShowCount(st_, kInputRow, counts.Read1);
  // Written counts across the whole split, so the part's own number is a difference: with 5000
  // records in earlier parts, a total of 5001 shows as 1.
  if (counts.Written != shown_.Written && out_) {
    ShowCount(st_, kPartRow, counts.Written - part_start_);
  }
  shown_ = counts;
}

ByteSink& SplitProgressScreen::Open(int number) {
  const std::string path = run_.PartPath(number);
  out_.emplace(CreateForWriting(st_.drives, path));
  struct stat info {};
  if (Host().fstat(out_->Descriptor(), &info) == 0)
    written_.push_back({path, FileId{info.st_dev, info.st_ino}});
  // Must follow the last Counted call of the previous part, whose total in shown_ becomes the base
  // here.
  part_start_ = shown_.Written;
  PutText(st_, std::string(80, ' '), kPartRow, 1);
  PutText(st_, "File " + MergeDisplayForm(run_.directory, PartFileName(run_.stem, number)),
          kPartRow, 1);
  PutText(st_, "- writing data record #0", kPartRow, 27);
  RefreshDisplayNowAndThen(st_);
  return *out_;
}

void SplitProgressScreen::Close(int) {
  out_->Close();  // the last buffer goes out here, so a full disk is still reported
  out_.reset();
}

void SplitProgressScreen::RemoveParts() {
  // A writer is still held when the failure came inside a part or Close threw before its reset.
  if (out_) out_->Discard();
  out_.reset();
  for (const Written& w : written_) DeleteWrittenFile(st_.drives, w.path, w.id);
  written_.clear();
}

SplitCounts WriteSplitParts(ProgramState& st, const SplitRun& run, ByteReader& in) {
  SplitProgressScreen screen(st, run);
  try {
    return SplitIndexRecords(in, run.header, run.rule, st.FoldTable, screen, screen);
  } catch (const Failure&) {
    screen.RemoveParts();
    throw;
  } catch (const Interrupted&) {
    // A signal ends the program before the set is complete: none of its parts stays.
    screen.RemoveParts();
    throw;
  }
}

}  // namespace vx
