// The figures of an index that vellumax check --stats gives: its entries, subheadings, page
// citations and cross references, the page citations for each page of the book, the headings with
// the most page citations, and the lines and pages its print file takes, counted by laying the
// records out through the layout engine as vellumax format does and paging its lines as the
// printer does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/record_checks.h"
#include "format/format_settings.h"
#include "format/layout_engine.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "viewprint/print_pages.h"

namespace vx {

struct LongLocators {
  std::uint64_t Line = 0;
  std::string Heading;  // the subject, and ", " and the subheading
  std::uint64_t Locators = 0;
};

struct IndexStats {
  std::uint64_t Entries = 0;          // subjects
  std::uint64_t Subheadings = 0;      // records with a subheading
  std::uint64_t Locators = 0;         // page citations that are not empty ("000" counts none)
  std::uint64_t CrossReferences = 0;  // See and See also references
  double LastPage = 0;                // the book's, 0 when not given
  std::vector<LongLocators> Longest;  // the headings with the most page citations, most first
  bool PrintFile = false;             // whether the print file was laid out (a sorted file)
  std::uint64_t PrintLines = 0;
  std::uint64_t PrintPages = 0;  // of kLinesPerPage lines, as the printer pages them
};

// The headings kept in IndexStats::Longest.
inline constexpr std::size_t kLongestKept = 5;

class StatsGathering {
 public:
  // `settings`: those of the print file that is counted (a sorted file only).
  StatsGathering(const FileHeader& header, const FormatSettings& settings, double last_page);
  // One record; `new_subject` when it begins a subject.
  void Add(std::uint64_t line, const IndexRecord& record, bool new_subject,
           const RecordFacts& facts);
  // After the last record.
  IndexStats Finish();

 private:
  // Counts the lines of the print file and pages them.
  class PrintLines final : public ByteSink {
   public:
    void Write(std::string_view bytes) override;
    void End(IndexStats& stats);

   private:
    class Nowhere final : public ByteSink {
     public:
      void Write(std::string_view) override {}
    } nowhere_;
    PrinterPage page_;
    bool empty_ = true;  // the line so far holds nothing
    std::uint64_t lines_ = 0, pages_ = 0;
  };

  IndexStats stats_;
  PrintLines lines_;
  FoldTable fold_;
  LayoutState layout_;
};

}  // namespace vx
