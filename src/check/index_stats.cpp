/*
 * Counts an index record by record and, for a sorted file, also lays the records out into a sink
 * that keeps no text, only line and page counts. The constructor starts the layout and writes the
 * title, Add takes the records in file order, and Finish flushes the layout before it reads the
 * counts.
 */
#include "check/index_stats.h"

#include <algorithm>

#include "check/record_order.h"
#include "format/print_file_writer.h"

namespace vx {

// A line may arrive in pieces over several calls, so empty_ carries over from one call to the
// next.
void StatsGathering::PrintLines::Write(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\r') continue;
    if (c != '\n') {
      empty_ = false;
      continue;
    }
    ++lines_;
    // Only whether the line is empty matters to the printer's pages.
    const std::string_view line = empty_ ? "" : "x";
    empty_ = true;
    // A skipped line is already in lines_ but takes no room on a page.
    if (SkipsLine(page_, line)) continue;
    SendPrintLine(page_, nowhere_, line);
    // A count back at 0 after a line was sent means that line filled the page.
    if (page_.LinesOnPage == 0) ++pages_;
  }
}

void StatsGathering::PrintLines::End(IndexStats& stats) {
  // The last page, ejected though not full.
  if (page_.LinesOnPage != 0) ++pages_;
  EjectPartialPage(page_, nowhere_);
  stats.PrintLines = lines_;
  stats.PrintPages = pages_;
}

StatsGathering::StatsGathering(const FileHeader& header, const FormatSettings& settings,
                               double last_page)
    : fold_(BuildFoldTable()) {
  stats_.LastPage = last_page;
  stats_.PrintFile =
      header.FileStatus == kStatusSortedMerged || header.FileStatus == kStatusSortedNamesSubjects;
  // The layout is not begun for other files, so Add and Finish test PrintFile before they touch
  // it.
  if (!stats_.PrintFile) return;
  BeginLayout(layout_, settings, BreakStateForFileStatus(header.FileStatus), fold_, lines_);
  WritePrintFileTitle(layout_);
}

void StatsGathering::Add(std::uint64_t line, const IndexRecord& record, bool new_subject,
                         const RecordFacts& facts) {
  if (new_subject) ++stats_.Entries;
  if (!record.Subheading.empty()) ++stats_.Subheadings;
  stats_.Locators += facts.PageCount;
  for (const CrossReference& r : facts.Citations->References)
    if (r.Proper()) ++stats_.CrossReferences;
  std::vector<LongLocators>& longest = stats_.Longest;
  if (facts.PageCount > 0 &&
      (longest.size() < kLongestKept || facts.PageCount > longest.back().Locators)) {
    // The list runs from most to fewest, and upper_bound puts an equal count after those there: a
    // new 7 in 9, 7, 4 goes third.
    const auto at =
        std::upper_bound(longest.begin(), longest.end(), facts.PageCount,
                         [](std::uint64_t n, const LongLocators& l) { return n > l.Locators; });
    longest.insert(at, {line, HeadingText(record), facts.PageCount});
    if (longest.size() > kLongestKept) longest.pop_back();
  }
  if (stats_.PrintFile) LayOutRecord(layout_, record.Subject, record.Subheading, record.Citations);
}

IndexStats StatsGathering::Finish() {
  if (stats_.PrintFile) {
    // Without this the line still held by the layout would be missing from the counts.
    FlushPendingLine(layout_);
    lines_.End(stats_);
  }
  return stats_;
}

}  // namespace vx
