// The split's cut rule and its spool on arbitrary records behind a valid sorted header: byte 1
// picks the kind of sort, the cut (by records, 1 to 8 a part, or at letters) and how much of a
// held subject stays in memory (none, a few records, all), byte 2 the letters; the rest are the
// records. A split fails only with a record error or on a 100th part; otherwise its parts are the
// file's records in order, each part a sorted index file of its own, begun only where a subject
// begins with a key above every key before it, holding no more records than the cut allows
// unless it holds one subject alone, and no more parts than the command makes room for.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "files/failure.h"
#include "fuzz_support.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "indexfile/sort_key.h"
#include "split/split_index.h"

namespace {

class MemoryParts : public vx::PartOutputs {
 public:
  vx::ByteSink& Open(int number) override {
    FUZZ_CHECK(!open_);
    FUZZ_CHECK(number == static_cast<int>(parts.size()) + 1);
    open_ = true;
    return parts.emplace_back();
  }
  void Close(int number) override {
    FUZZ_CHECK(open_);
    FUZZ_CHECK(number == static_cast<int>(parts.size()));
    open_ = false;
  }
  bool open() const { return open_; }
  std::deque<vx::StringSink> parts;

 private:
  bool open_ = false;
};

bool Expected(int code) {
  return (code >= vx::kErrorFieldTooLong && code <= vx::kErrorOpenQuote) ||
         code == vx::kErrorPastEnd || code == vx::kErrorTooManyParts;
}

// The records of an index file after its header, which must read back as written.
std::vector<vx::IndexRecord> Records(const std::string& file, vx::FileHeader& header) {
  vx::ByteReader in = vx::ByteReader::FromString(file);
  FUZZ_CHECK(vx::ReadFileHeader(in, header).HeaderCheck == 0);
  std::vector<vx::IndexRecord> records;
  while (!vx::AtEndOfRecords(in)) vx::ReadIndexRecord(in, records.emplace_back());
  return records;
}

std::string LineOf(const vx::IndexRecord& r) {
  vx::StringSink line;
  vx::WriteIndexRecord(line, r);
  return line.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned bits = data[0];
  const unsigned letter_bits = data[1];
  const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);

  vx::FileHeader header;
  const bool names = (bits & 1) != 0;
  header.FileStatus = names ? vx::kStatusSortedNamesSubjects : vx::kStatusSortedMerged;
  header.SortParameters.SortKind = names ? 2 : 1;
  header.SortParameters.LetterByLetter = (bits & 2) ? 2 : 1;
  vx::LoadDefaultIgnoredWords(header.IgnoredWords);
  vx::StringSink head;
  vx::WriteFileHeader(head, header);
  const std::string file = head.text + body;

  vx::SplitRule rule;
  if (bits & 4) {
    rule.How = vx::SplitRule::Cut::kLetters;
    static const char kLetters[] = "ABHMPZ";  // the first, the last and some between
    for (unsigned i = 0; i < 6; ++i)
      if (letter_bits & (1u << i)) rule.Letters += kLetters[i];
  } else {
    rule.MaxRecords = 1 + (bits >> 3) % 8;
  }
  const std::size_t held_limits[] = {0, 40, vx::RecordSpool::kMemoryLimit};
  const std::size_t held = held_limits[(bits >> 6) % 3];

  vx::ByteReader in = vx::ByteReader::FromString(file);
  vx::FoldTable table = vx::BuildFoldTable();
  MemoryParts outputs;
  vx::SplitCounts counts;
  try {
    vx::FileHeader read = vx::ReadSplitHeader(in);
    counts = vx::SplitIndexRecords(in, read, rule, table, outputs, vx::NoRunProgress(), held);
  } catch (const vx::Failure& f) {
    FUZZ_CHECK(Expected(f.code));
    FUZZ_CHECK(!outputs.open() || f.code != vx::kErrorTooManyParts);
    return 0;
  }
  FUZZ_CHECK(!outputs.open());
  FUZZ_CHECK(outputs.parts.size() == counts.Parts.size());
  FUZZ_CHECK(static_cast<int>(counts.Parts.size()) <=
             vx::MostParts(rule, header.SortParameters, file.size()));
  FUZZ_CHECK(counts.Written == counts.Read1);

  // The records as the file holds them, each with its sort key.
  vx::FileHeader input_header;
  const std::vector<vx::IndexRecord> input = Records(file, input_header);
  FUZZ_CHECK(input.size() == counts.Read1);
  const vx::SortKeyWords words = vx::PrepareSortKeyWords(header.IgnoredWords);
  std::vector<std::string> keys;
  for (const vx::IndexRecord& r : input)
    keys.push_back(vx::MakeSortKey(r.Subject, r.Subheading, header.SortParameters, words, table));
  const std::vector<std::string> bounds =
      vx::LetterBoundaries(rule.Letters, header.SortParameters, words, table);
  auto range_of = [&](const std::string& key) {
    return std::upper_bound(bounds.begin(), bounds.end(), key, vx::SortKeyLess) - bounds.begin();
  };

  // Where a part may begin: at a record of another subject than the one before, whose key is
  // above every key before it. The records from one such place to the next (a group) stay in one
  // part.
  std::vector<bool> may_begin(input.size(), false);
  std::string greatest;
  for (std::size_t i = 0; i < input.size(); ++i) {
    may_begin[i] = i == 0 || (input[i].Subject != input[i - 1].Subject &&
                              vx::CompareSortKeys(keys[i], greatest) > 0);
    if (i == 0 || vx::CompareSortKeys(keys[i], greatest) > 0) greatest = keys[i];
  }
  auto group_size = [&](std::size_t from) {
    std::size_t end = from + 1;
    while (end < input.size() && !may_begin[end]) ++end;
    return end - from;
  };

  std::size_t at = 0;  // the index of the next input record
  for (std::size_t p = 0; p < outputs.parts.size(); ++p) {
    vx::FileHeader part_header;
    const std::vector<vx::IndexRecord> part = Records(outputs.parts[p].text, part_header);
    const vx::PartSummary& s = counts.Parts[p];
    FUZZ_CHECK(s.Number == static_cast<int>(p) + 1);
    FUZZ_CHECK(!part.empty());
    FUZZ_CHECK(part.size() == s.Records);
    FUZZ_CHECK(part_header.FileStatus == header.FileStatus);
    FUZZ_CHECK(s.FirstSubject == part.front().Subject && s.LastSubject == part.back().Subject);
    FUZZ_CHECK(at + part.size() <= input.size());
    FUZZ_CHECK(may_begin[at]);
    // The part's records are the file's, written anew after the header.
    const std::size_t first = at;
    std::string lines;
    for (std::size_t i = 0; i < part.size(); ++i) lines += LineOf(input[at++]);
    FUZZ_CHECK(outputs.parts[p].text.ends_with(lines));
    const bool last = at == input.size();
    if (rule.How == vx::SplitRule::Cut::kLetters) {
      // A part holds the groups of one range of keys: the next begins at the first group of a
      // higher range.
      const long range = range_of(keys[first]);
      for (std::size_t i = first + 1; i < at; ++i)
        if (may_begin[i]) FUZZ_CHECK(range_of(keys[i]) <= range);
      if (!last) FUZZ_CHECK(range_of(keys[at]) > range);
    } else {
      // A part takes groups while they fit; more records than the cut allows are one group alone.
      FUZZ_CHECK(s.Oversized == (part.size() > rule.MaxRecords));
      if (part.size() > rule.MaxRecords) FUZZ_CHECK(group_size(first) == part.size());
      if (!last) FUZZ_CHECK(part.size() + group_size(at) > rule.MaxRecords);
    }
  }
  FUZZ_CHECK(at == input.size());
  return 0;
}
