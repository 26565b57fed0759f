/*
 * Runs the whole check in one pass: the header is read first, then each record goes through the
 * order check, its own checks and the checks of its subject. Subjects and references are gathered
 * on the way and settled after the last record.
 */
#include "check/check_index.h"

#include <optional>
#include <string>
#include <vector>

#include "check/cross_references.h"
#include "check/record_checks.h"
#include "check/record_order.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"

namespace vx {
namespace {

constexpr std::uint64_t kHeaderLines = 12;
constexpr std::uint64_t kStatusLine = 7;

bool IsSorted(int status) {
  return status == kStatusSortedMerged || status == kStatusSortedNamesSubjects;
}

}  // namespace

CheckCounts CheckIndexFile(ByteReader& in, const CheckOptions& options, const FindingSink& report,
                           const std::function<void()>& progress) {
  CheckCounts counts;
  // Findings reach the caller through this wrapper, which keeps the counts in step with what was
  // reported.
  const FindingSink counted = [&](const Finding& f) {
    ++counts.ByKind[static_cast<std::size_t>(f.Kind)];
    report(f);
  };

  FileHeader header;
  RaiseHeaderError(ReadFileHeader(in, header), in.Path());
  if (!IsSorted(header.FileStatus)) {
    Finding f;
    f.Line = kStatusLine;
    f.Kind = FindingKind::kFileStatus;
    f.OnRecord = false;
    f.Text = "The header marks the file " +
             std::string(header.FileStatus == kStatusUnsorted ? "Unsorted" : "Empty") +
             ": the order of its records is not checked";
    counted(f);
  }

  // Left empty for a file not marked sorted, which turns the order check off in the loop.
  std::optional<RecordOrder> order;
  if (IsSorted(header.FileStatus)) order.emplace(header);
  CrossReferences references(header);
  SubjectRun run(options.MaxLocators);
  IndexRecord record;
  std::vector<Finding> found;
  std::uint64_t line = kHeaderLines;
  while (!AtEndOfRecordsCountingLines(in, line)) {
    try {
      ReadIndexRecord(in, record);
    } catch (const Failure& f) {
      // The line counter moves on only after a successful read, so the record that failed is at
      // line + 1: the first record after the 12 header lines is 13.
      if (f.code == kErrorNulInRecord || f.code == kErrorOpenQuote || f.code == kErrorFieldTooLong)
        throw UnreadableRecord(f, line + 1);
      throw;
    }
    ++line;
    ++counts.Records;
    // The finished subject must report before the next one starts, to keep its findings ahead in
    // line order.
    if (!run.Continues(record.Subject)) {
      run.Finish(counted);
      run.Start(record.Subject);
      references.AddSubject(record.Subject);
    }
    if (order)
      if (std::optional<Finding> f = order->Next(line, record)) found.push_back(std::move(*f));
    // The parts in facts are views into record, so they must be used before the next read
    // overwrites it.
    const RecordFacts facts = CheckRecord(line, record, options, found);
    references.AddReferences(line, record, facts.Parts);
    run.Add(line, record, facts, found);
    if (progress) progress();
  }
  run.Finish(counted);
  // A reference may name a subject further down the file, so none can be judged before the loop
  // ends.
  for (const Finding& f : references.Settle()) counted(f);
  return counts;
}

}  // namespace vx
