// The split loop: where each part begins, the records of a subject held back while they may still
// fit the part being written, and the summary of each part.
#include "split/split_index.h"

#include <algorithm>
#include <utility>

#include "files/failure.h"
#include "indexfile/index_record.h"
#include "split/record_spool.h"

namespace vx {
namespace {

constexpr int kErrorNotSorted = 212;

class Splitter {
 public:
  Splitter(ByteReader& in, const FileHeader& header, const SplitRule& rule, const FoldTable& table,
           PartOutputs& outputs, RunProgress& progress, std::size_t held_in_memory)
      : in_(in),
        header_(header),
        rule_(rule),
        table_(table),
        outputs_(outputs),
        progress_(progress),
        words_(PrepareSortKeyWords(header.IgnoredWords)),
        header_lines_(BuildFileHeader(header)),
        spool_(held_in_memory) {
    if (rule.How == SplitRule::Cut::kLetters)
      bounds_ = LetterBoundaries(rule.Letters, header.SortParameters, words_, table);
  }

  SplitCounts Run() {
    // The record being placed and the one before it, their strings reused from record to record.
    IndexRecord records[2];
    int now = 0;
    bool first = true;
    std::string greatest;  // the greatest sort key so far
    while (!AtEndOfRecords(in_)) {
      progress_.Poll();
      ++counts_.Read1;
      counts_.BytesRead = in_.Offset();
      progress_.Counted(counts_);
      IndexRecord& record = records[now];
      ReadIndexRecord(in_, record);
      std::string key =
          MakeSortKey(record.Subject, record.Subheading, header_.SortParameters, words_, table_);
      const bool greater = first || CompareSortKeys(key, greatest) > 0;
      if (first) {
        BeginSubject(record, key);
      } else if (greater && record.Subject != records[1 - now].Subject) {
        EndSubject(records[1 - now]);
        BeginSubject(record, key);
      }
      Place(record);
      if (greater) greatest.swap(key);
      now = 1 - now;
      first = false;
    }
    if (!first) {
      EndSubject(records[1 - now]);
      ClosePart();
    }
    return std::move(counts_);
  }

 private:
  bool ByRecords() const { return rule_.How == SplitRule::Cut::kRecords; }
  PartSummary& Part() { return counts_.Parts.back(); }

  // A record that may begin a part: the first of its subject, with a key above all before it.
  void BeginSubject(const IndexRecord& record, const std::string& key) {
    if (ByRecords()) {
      subject_records_ = 0;
      if (part_ != nullptr && Part().Records >= rule_.MaxRecords) ClosePart();
      // Into a part that already holds records, the subject goes only when it fits whole.
      holding_ = part_ != nullptr;
      if (holding_) subject_first_ = record.Subject;
      return;
    }
    const auto at = std::upper_bound(bounds_.begin(), bounds_.end(), key, SortKeyLess);
    const std::size_t range = static_cast<std::size_t>(at - bounds_.begin());
    if (range > range_) {
      if (part_ != nullptr) ClosePart();
      range_ = range;
    }
  }

  void Place(const IndexRecord& record) {
    if (holding_) {
      if (Part().Records + ++subject_records_ <= rule_.MaxRecords) {
        spool_.Add(record);
        return;
      }
      // The subject does not fit: the part ends before it, and it begins the next.
      ClosePart();
      OpenPart(subject_first_);
      MoveHeldRecords();
    }
    if (part_ == nullptr) OpenPart(record.Subject);
    Write(record);
  }

  // `last` is the last record of the subject.
  void EndSubject(const IndexRecord& last) {
    if (holding_) MoveHeldRecords();  // it fitted
    Part().LastSubject = last.Subject;
  }

  void OpenPart(const std::string& first_subject) {
    const int number = static_cast<int>(counts_.Parts.size()) + 1;
    if (number > kMaxParts) throw Failure(kErrorTooManyParts, in_.Path());
    PartSummary summary;
    summary.Number = number;
    summary.FirstSubject = first_subject;
    counts_.Parts.push_back(std::move(summary));
    part_ = &outputs_.Open(number);
    WriteFileHeader(*part_, header_lines_);
  }

  void ClosePart() {
    outputs_.Close(Part().Number);
    part_ = nullptr;
  }

  void Write(const IndexRecord& record) {
    progress_.Poll();
    ++counts_.Written;
    progress_.Counted(counts_);
    WriteIndexRecord(*part_, record);
    if (++Part().Records > rule_.MaxRecords && ByRecords()) Part().Oversized = true;
  }

  void MoveHeldRecords() {
    holding_ = false;
    if (spool_.Count() == 0) return;
    progress_.Poll();
    counts_.Written += spool_.Count();
    Part().Records += spool_.Count();
    progress_.Counted(counts_);
    spool_.MoveTo(*part_);
  }

  ByteReader& in_;
  const FileHeader& header_;
  const SplitRule& rule_;
  const FoldTable& table_;
  PartOutputs& outputs_;
  RunProgress& progress_;
  const SortKeyWords words_;
  const HeaderLines header_lines_;  // the same for every part
  std::vector<std::string> bounds_;
  SplitCounts counts_;
  ByteSink* part_ = nullptr;  // the part being written, null between parts
  // A cut by letters: the range of keys of the part being written (0 before the first bound).
  std::size_t range_ = 0;
  // A cut by records: the subject is held back while it may still fit the part being written.
  bool holding_ = false;
  std::uint64_t subject_records_ = 0;
  std::string subject_first_;
  RecordSpool spool_;
};

}  // namespace

FileHeader ReadSplitHeader(ByteReader& in) {
  FileHeader header;
  RaiseHeaderError(ReadFileHeader(in, header), in.Path());
  if (header.FileStatus > kStatusSortedNamesSubjects) throw Failure(kErrorNotSorted, in.Path());
  return header;
}

std::vector<std::string> LetterBoundaries(const std::string& letters,
                                          const SortParameters& parameters,
                                          const SortKeyWords& words, const FoldTable& table) {
  const bool names_first = parameters.SortKind == 2;
  auto key_of = [&](char c) {
    return MakeSortKey(std::string(1, c), "", parameters, words, table);
  };
  std::vector<std::string> bounds;
  if (names_first) bounds.push_back(key_of('a'));
  for (const char letter : letters) {
    const char capital = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
    if (names_first) bounds.push_back(key_of(capital));
    bounds.push_back(key_of(static_cast<char>(capital + 32)));
  }
  std::sort(bounds.begin(), bounds.end(), SortKeyLess);
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  return bounds;
}

int MostParts(const SplitRule& rule, const SortParameters& parameters, std::uint64_t input_bytes) {
  std::uint64_t most = kMaxParts;
  if (rule.How == SplitRule::Cut::kLetters) {
    const std::uint64_t letters = rule.Letters.size();
    most = parameters.SortKind == 2 ? 2 * letters + 2 : letters + 1;
  } else if (input_bytes > 0) {
    most = (input_bytes + 1) / rule.MaxRecords + 1;
  }
  return static_cast<int>(std::min<std::uint64_t>(most, kMaxParts));
}

SplitCounts SplitIndexRecords(ByteReader& in, const FileHeader& header, const SplitRule& rule,
                              FoldTable& table, PartOutputs& outputs, RunProgress& progress,
                              std::size_t held_in_memory) {
  SetFoldTableBlank(table, header.SortParameters);
  Splitter splitter(in, header, rule, table, outputs, progress, held_in_memory);
  return splitter.Run();
}

SplitCounts SplitIndexFile(ByteReader& in, const SplitRule& rule, FoldTable& table,
                           PartOutputs& outputs, RunProgress& progress) {
  const FileHeader header = ReadSplitHeader(in);
  return SplitIndexRecords(in, header, rule, table, outputs, progress);
}

}  // namespace vx
