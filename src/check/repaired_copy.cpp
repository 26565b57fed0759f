/*
 * Writes the header at construction, then passes records through in the order of the calls, with
 * changed citations where the repairer finds something to mend. Each repair becomes a finding
 * marked as a repair. BlankLines must be called before the record that follows those lines, or the
 * copy's line numbers shift.
 */
#include "check/repaired_copy.h"

namespace vx {
namespace {

// A repair as the report tells it: the kind of finding it mends, and what was done.
std::pair<FindingKind, std::string> Told(const CitationRepair& r) {
  const std::string keyed = "\"" + r.Keyed + "\"";
  switch (r.Kind) {
    case RepairKind::kJoined:
      return {FindingKind::kConsecutivePages, "Joined " + keyed + " as \"" + r.Written + "\""};
    case RepairKind::kDroppedTwice:
      return {FindingKind::kPageTwice, "Left out " + keyed + ", given twice"};
    case RepairKind::kDroppedInside:
      return {FindingKind::kInsideRange, "Left out " + keyed + ", inside \"" + r.Of + "\""};
    case RepairKind::kRangeWritten:
      return {FindingKind::kMixedRanges, "Wrote " + keyed + " as \"" + r.Written + "\""};
    // Leaves the switch for the return below it, which serves this kind.
    case RepairKind::kTargetsOrdered:
      break;
  }
  return {FindingKind::kSeeAlsoOrder,
          "Put the See also targets in order: " + keyed + " as \"" + r.Written + "\""};
}

}  // namespace

RepairedCopy::RepairedCopy(ByteSink& out, const HeaderLines& header, RangeStyle ranges,
                           const HeadingOrder& order)
    : out_(out) {
  choices_.Ranges = ranges;
  // Only the address is kept, so the order must outlive this object.
  choices_.Order = &order;
  WriteFileHeader(out_, header);
}

void RepairedCopy::BlankLines(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) out_.Write("\r\n");
}

void RepairedCopy::Write(std::uint64_t line, const IndexRecord& record, const CitationList& list,
                         const LocatorReview& review, std::vector<Finding>& out) {
  // When Repair returns false, the record is written as read and nothing is reported.
  if (!repairer_.Repair(list, review, choices_, repaired_.Citations, repairs_)) {
    WriteIndexRecord(out_, record);
    return;
  }
  // Repair fills only the citations; the heading is copied from the record.
  repaired_.Subject = record.Subject;
  repaired_.Subheading = record.Subheading;
  WriteIndexRecord(out_, repaired_);
  for (const CitationRepair& r : repairs_) {
    auto [kind, text] = Told(r);
    // Built from the record as read, not from the repaired one.
    Finding f = RecordFinding(line, kind, std::move(text), record);
    f.Repair = true;
    out.push_back(std::move(f));
  }
}

}  // namespace vx
