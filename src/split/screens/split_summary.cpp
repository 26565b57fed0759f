// The summary of option 10: a table of the parts, fourteen to a page, each page closed with the
// space bar.
#include <string>

#include "indexfile/text_ops.h"
#include "merge/screens/merge_option.h"
#include "split/screens/split_run.h"

namespace vx {
namespace {

// Fourteen parts from row 7 end at row 20, which leaves 21 for the note on oversized parts, 22 for
// the page number and 23 for the cursor.
constexpr std::size_t kPartsPerPage = 14;
constexpr int kFirstPartRow = 7;
constexpr int kRecordsEnd = 22;  // the column of the records' last digit
constexpr int kFirstColumn = 26;
constexpr int kLastColumn = 54;
// Columns 26 to 51 and 54 to 79: two blanks part the subjects, and the second ends within 80
// columns.
constexpr std::size_t kSubjectWidth = 26;

void ClearRows(ProgramState& st) {
  SetScrollRegion(st, 2, 25);
  ClearScrollRegion(st);
  SetScrollRegion(st, 1, 24);
}

std::string Count(std::uint64_t n) {
  return NumberText(static_cast<long long>(n));
}

void ShowPart(ProgramState& st, const SplitRun& run, const PartSummary& part, int row) {
  PutText(st, PartFileName(run.stem, part.Number), row, 2);
  const std::string records = Count(part.Records);
  // The start column is worked out from the digits alone: 4800 starts at column 19 and ends at 22,
  // and a star falls in 23 without shifting the number.
  PutText(st, records + (part.Oversized ? "*" : ""), row,
          kRecordsEnd + 1 - static_cast<int>(records.size()));
  PutText(st, ShortenWithEllipsis(part.FirstSubject, kSubjectWidth), row, kFirstColumn);
  PutText(st, ShortenWithEllipsis(part.LastSubject, kSubjectWidth), row, kLastColumn);
}

}  // namespace

void ShowSplitSummary(ProgramState& st, const SplitRun& run, const SplitCounts& counts) {
  const std::string where = MergeDisplayForm(run.directory, "");
  const std::size_t parts = counts.Parts.size();
  // With no parts the page count below would be 0, and the screen would pass without a word or a
  // wait.
  if (parts == 0) {
    ClearRows(st);
    PutText(st, " The file holds no data records: no part has been written.", 3, 1);
    MoveCursor(st, 5, 1);
    WaitForSpaceBar(st);
    return;
  }
  // Looks through all the parts, not just those of one page, so the note stands on every page even
  // when the starred part is on another.
  bool oversized = false;
  for (const PartSummary& p : counts.Parts) oversized = oversized || p.Oversized;
  // Rounds up: 14 parts give one page, 15 give two.
  const std::size_t pages = (parts + kPartsPerPage - 1) / kPartsPerPage;
  for (std::size_t page = 0; page < pages; ++page) {
    ClearRows(st);
    PutText(st,
            " " + Count(parts) + (parts == 1 ? " part" : " parts") + " written to " + where + ", " +
                Count(counts.Written) + " data records in all:",
            3, 1);
    PutText(st, "Part", 5, 2);
    PutText(st, "Records", 5, kRecordsEnd - 6);
    PutText(st, "First subject", 5, kFirstColumn);
    PutText(st, "Last subject", 5, kLastColumn);
    PutText(st, std::string(12, '\xC4'), 6, 2);
    PutText(st, std::string(8, '\xC4'), 6, kRecordsEnd - 7);
    PutText(st, std::string(kSubjectWidth, '\xC4'), 6, kFirstColumn);
    PutText(st, std::string(kSubjectWidth, '\xC4'), 6, kLastColumn);
    // The second page takes indexes 14 to 27; the remainder puts index 14 back on row 7.
    for (std::size_t i = page * kPartsPerPage; i < parts && i < (page + 1) * kPartsPerPage; ++i)
      ShowPart(st, run, counts.Parts[i], kFirstPartRow + static_cast<int>(i % kPartsPerPage));
    // The splitter marks parts as oversized only in a cut by records, so MaxRecords is the limit
    // the user chose.
    if (oversized)
      PutText(st,
              " * One subject of more than " + Count(run.rule.MaxRecords) +
                  " records: it has a part of its own.",
              21, 1);
    if (pages > 1) {
      const std::string of = "Page " + Count(page + 1) + " of " + Count(pages);
      PutText(st, of, 22, CenterColumn(of));
    }
    MoveCursor(st, 23, 1);
    WaitForSpaceBar(st);
  }
}

}  // namespace vx
