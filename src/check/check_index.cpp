/*
 * Reads an index file in one loop, a record at a time, and hands each record to a set of checkers
 * that add what they find to one vector. The findings of a subject wait until the next subject
 * begins, then go through a single counting sink to the caller. Cross references and range styles
 * depend on the whole file, so they are settled after the loop. The reader must already stand
 * behind the header.
 */
#include "check/check_index.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "check/cross_references.h"
#include "check/range_styles.h"
#include "check/record_checks.h"
#include "check/record_order.h"
#include "check/repaired_copy.h"
#include "check/similar_subjects.h"
#include "indexfile/index_record.h"
#include "locators/heading_order.h"
#include "locators/locator.h"

namespace vx {
namespace {

constexpr std::uint64_t kHeaderLines = 12;
constexpr std::uint64_t kStatusLine = 7;

bool IsSorted(int status) {
  return status == kStatusSortedMerged || status == kStatusSortedNamesSubjects;
}

// The checks of a subject on its own, at its first record: a subject that prints nothing, and
// one like an earlier subject.
void CheckSubject(std::uint64_t line, const IndexRecord& record, SimilarSubjects& similar,
                  std::vector<Finding>& out) {
  // The return keeps a subject that prints nothing out of `similar`, so no later subject is
  // reported as being like it.
  if (PrintedCitation(record.Subject).empty()) {
    const bool blank = record.Subject.find_first_not_of(' ') == std::string::npos;
    out.push_back(RecordFinding(line, FindingKind::kEmptySubject,
                                blank ? std::string("Empty subject")
                                      : "The subject prints nothing: \"" + record.Subject + "\"",
                                record));
    return;
  }
  // Add gives 0 when no earlier subject is alike; 0 is free for this because records start below
  // the header.
  if (const std::uint64_t earlier = similar.Add(line, record.Subject))
    out.push_back(RecordFinding(line, FindingKind::kSimilarSubjects,
                                "Differs only in case, accents, blanks, punctuation or markup from "
                                "the subject on line " +
                                    std::to_string(earlier),
                                record));
}

}  // namespace

FileHeader ReadCheckedHeader(ByteReader& in, HeaderLines* lines) {
  FileHeader header;
  HeaderLines read;
  // `read` only takes up the lines when the caller does not ask for them.
  RaiseHeaderError(ReadFileHeader(in, header, lines ? *lines : read), in.Path());
  return header;
}

CheckCounts CheckIndexRecords(ByteReader& in, const FileHeader& header, const CheckOptions& options,
                              const FindingSink& report, const std::function<void()>& progress,
                              const CheckExtras& extras) {
  CheckCounts counts;
  counts.Repairing = extras.Repaired != nullptr;
  // Every finding of the run passes here. Repairs are counted apart, so that Total gives findings
  // alone.
  const FindingSink counted = [&](const Finding& f) {
    if (f.Repair)
      ++counts.Repairs;
    else
      ++counts.ByKind[static_cast<std::size_t>(f.Kind)];
    report(f);
  };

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

  std::optional<RecordOrder> order;
  if (IsSorted(header.FileStatus)) order.emplace(header);
  const HeadingOrder heading_order(header);
  CrossReferences references(header);
  RecordChecks checks(options, heading_order);
  SubjectRun run(options.MaxLocators);
  SimilarSubjects similar;
  RangeStyles ranges;
  std::optional<RepairedCopy> copy;
  if (extras.Repaired) {
    // The repaired copy keeps the header lines as they were read except the status line, index 6,
    // which comes from a newly built header.
    HeaderLines lines = extras.HeaderAsRead ? *extras.HeaderAsRead : BuildFileHeader(header);
    lines[kStatusLine - 1] = BuildFileHeader(header)[kStatusLine - 1];
    copy.emplace(*extras.Repaired, lines, extras.Ranges, heading_order);
  }
  std::optional<StatsGathering> stats;
  if (extras.Stats) stats.emplace(header, extras.StatsSettings, options.LastPage);

  // The end of a subject: what it is, then its findings.
  auto finish_subject = [&] {
    // Must run before the next subject is given to `references`, because LastSubjectIsOnlyASee
    // speaks of the subject added last.
    if (run.OnlyASee()) references.LastSubjectIsOnlyASee();
    run.Finish(counted);
  };
  IndexRecord record;
  std::vector<Finding> found;
  std::uint64_t line = kHeaderLines;
  for (;;) {
    const std::uint64_t before = line;
    const bool end = AtEndOfRecordsCountingLines(in, line);
    if (copy) copy->BlankLines(line - before);
    if (end) break;
    try {
      ReadIndexRecord(in, record);
    } catch (const Failure& f) {
      // `line` is raised only after a good read, so the record that failed is on line + 1. Other
      // failures, such as read errors, pass on unchanged.
      if (f.code == kErrorNulInRecord || f.code == kErrorOpenQuote || f.code == kErrorFieldTooLong)
        throw UnreadableRecord(f, line + 1);
      throw;
    }
    ++line;
    ++counts.Records;
    const bool new_subject = !run.Continues(record.Subject);
    if (new_subject) {
      finish_subject();
      run.Start(record.Subject);
      references.AddSubject(record.Subject);
      CheckSubject(line, record, similar, found);
    }
    if (order)
      if (std::optional<Finding> f = order->Next(line, record)) found.push_back(std::move(*f));
    // Check comes before the steps below because they use its results: the facts, and the
    // citations and review that the copy takes from `checks`.
    const RecordFacts facts = checks.Check(line, record, found);
    references.AddReferences(line, record, *facts.Citations, found);
    ranges.Add(line, record, facts.Citations->Locators);
    if (copy) copy->Write(line, record, checks.Citations(), checks.Review(), found);
    if (stats) stats->Add(line, record, new_subject, facts);
    // Comes last so that `found` already holds what all the checks of this record had to say.
    run.Add(line, record, facts, found);
    if (progress) progress();
  }
  // No further record ends the last subject. This has to come before Settle, which needs to know
  // whether that subject is only a See.
  finish_subject();

  std::vector<Finding> settled = references.Settle();
  if (std::optional<Finding> mixed = ranges.Settle()) settled.push_back(std::move(*mixed));
  // Puts the finding about mixed ranges in its place among those about references; findings equal
  // in line and kind keep their order.
  std::stable_sort(settled.begin(), settled.end(), [](const Finding& a, const Finding& b) {
    return a.Line != b.Line ? a.Line < b.Line : a.Kind < b.Kind;
  });
  for (const Finding& f : settled) counted(f);
  if (stats) *extras.Stats = stats->Finish();
  return counts;
}

CheckCounts CheckIndexFile(ByteReader& in, const CheckOptions& options, const FindingSink& report,
                           const std::function<void()>& progress) {
  const FileHeader header = ReadCheckedHeader(in);
  return CheckIndexRecords(in, header, options, report, progress);
}

}  // namespace vx
