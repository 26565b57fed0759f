// The split of a sorted index file into parts, streamed: the file is read once, one record (and
// at most the records of one subject that wait to be placed, see RecordSpool) in memory at a time,
// whatever its size.
//
// A part begins only where the records before it and the records after it stay apart when the
// parts are merged again: never between the records of one subject (records with the same
// Subject), and only before a record whose sort key is greater than the key of every record
// before it. So each part is a complete sorted index file, no two parts hold the same entry, and
// merging the parts in order (option 8) gives back the records of the file as they stood.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/run_progress.h"
#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "split/record_spool.h"
#include "split/split_rule.h"

namespace vx {

// What the summary tells of one part.
struct PartSummary {
  int Number = 0;  // 1-99
  std::uint64_t Records = 0;
  std::string FirstSubject, LastSubject;
  // A cut by records: the part holds one subject of more records than a part may have, whole.
  bool Oversized = false;
};

// Records read (Read1), records written to the parts (Written), bytes read, and the parts.
struct SplitCounts : RunCounts {
  std::vector<PartSummary> Parts;
};

// Where the parts go. Open is called for parts 1, 2, 3 ... in turn, each before its first byte,
// and Close after its last; a part without records is never opened.
class PartOutputs {
 public:
  virtual ~PartOutputs() = default;
  virtual ByteSink& Open(int number) = 0;
  virtual void Close(int number) = 0;
};

// Reads and checks the header of the file to be split: 211 (old layout) or 210 (corrupted) as
// the header check says, 212 when the file is marked unsorted or empty; each names the file.
FileHeader ReadSplitHeader(ByteReader& in);

// The keys at which the parts of a cut by letters begin, ascending. For one alphabet: the key of
// each letter. For Names/Subjects: the key of each letter as a name (a capital), the key of the
// first subject (a small a), and the key of each letter as a subject; names and subjects are
// thus cut at the same letters and never share a part.
std::vector<std::string> LetterBoundaries(const std::string& letters,
                                          const SortParameters& parameters,
                                          const SortKeyWords& words, const FoldTable& table);

// The most parts a split under `rule` can give of a file with the sort `parameters` and
// `input_bytes` bytes (0 when not known), kMaxParts at most. A cut by letters: one more than its
// boundaries (LetterBoundaries). A cut by records: since two parts that follow each other hold
// rule.MaxRecords records together at least, and a record takes two bytes at least (one and its
// line end), input_bytes / MaxRecords + 1.
int MostParts(const SplitRule& rule, const SortParameters& parameters, std::uint64_t input_bytes);

// Splits the records of `in`, standing at its first record, into parts under `rule`: each part
// gets the header of `header` (its status, sort parameters, ignored words, dated now) and its
// records. Sets the blank's entry of `table` for the file's sort. A cut by records ends a part
// when the next subject would take it beyond rule.MaxRecords, and gives a subject of more records
// a part of its own. A cut by letters begins a part at the first record whose sort key is not
// below the key of a letter (LetterBoundaries). A file without records gives no part.
// Failures: kErrorTooManyParts (naming the file) before a 100th part would begin; read and write
// failures; what the outputs throw. `progress` is polled before each record read and written and
// told the counts. The records of a subject held back stay in memory up to `held_in_memory`
// bytes, the rest in a temporary file (RecordSpool).
SplitCounts SplitIndexRecords(ByteReader& in, const FileHeader& header, const SplitRule& rule,
                              FoldTable& table, PartOutputs& outputs,
                              RunProgress& progress = NoRunProgress(),
                              std::size_t held_in_memory = RecordSpool::kMemoryLimit);

// ReadSplitHeader, then SplitIndexRecords.
SplitCounts SplitIndexFile(ByteReader& in, const SplitRule& rule, FoldTable& table,
                           PartOutputs& outputs, RunProgress& progress = NoRunProgress());

}  // namespace vx
