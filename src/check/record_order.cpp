/*
 * Checks a sorted file one record at a time, holding only the previous record's key, texts and
 * line number. Next builds the new record's key, compares it with the held one, and then holds the
 * new record in its place. Records must therefore be passed in file order.
 */
#include "check/record_order.h"

#include "merge/entry_order.h"

namespace vx {

std::string HeadingText(const IndexRecord& record) {
  return record.Subheading.empty() ? record.Subject : record.Subject + ", " + record.Subheading;
}

RecordOrder::RecordOrder(const FileHeader& header)
    : parameters_(header.SortParameters),
      words_(PrepareSortKeyWords(header.IgnoredWords)),
      table_(BuildFoldTable()) {
  SetFoldTableBlank(table_, header.SortParameters);
}

std::optional<Finding> RecordOrder::Next(std::uint64_t line, const IndexRecord& record) {
  next_key_ = MakeSortKey(record.Subject, record.Subheading, parameters_, words_, table_);
  std::optional<Finding> finding;
  // The order of the merge: by key, then by the raw texts.
  if (!first_ && CompareEntries({next_key_, record.Subject, record.Subheading},
                                {key_, subject_, subheading_}) < 0) {
    finding.emplace();
    finding->Line = line;
    finding->Kind = FindingKind::kOutOfOrder;
    finding->Text = "Out of order: sorts before \"" + HeadingText({subject_, subheading_, {}}) +
                    "\" on line " + std::to_string(line_);
    finding->Subject = record.Subject;
    finding->Subheading = record.Subheading;
  }
  // An out-of-order record is held too: for keys B, D, A, C only A is reported, because C is then
  // compared with A.
  first_ = false;
  key_.swap(next_key_);
  line_ = line;
  subject_.assign(record.Subject);
  subheading_.assign(record.Subheading);
  return finding;
}

}  // namespace vx
