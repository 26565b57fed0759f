// One record as the sort holds it, in memory and in its run files: its sort key, its record line
// as WriteIndexRecord writes it, and the lengths that find the subject, the subheading and the
// citations in that line, so that the merge of the runs neither makes a key again nor reads a
// record line again.
//
// An entry is laid out as a head of 12 bytes (the key's length and the line's length, 32 bits
// each; the subject's and the subheading's lengths, 16 bits each; in the machine's byte order),
// then the key, then the line. Entries stand back to back, in memory and in run files alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/byte_writer.h"
#include "indexfile/index_record.h"
#include "merge/entry_order.h"

namespace vx {

inline constexpr std::size_t kEntryHeadSize = 12;

struct EntryView {
  std::string_view Bytes;  // the whole entry: head, key, line
  std::string_view Key;
  std::string_view Line;  // "subject","subheading","citations" CR LF
  std::uint16_t SubjectLength = 0;
  std::uint16_t SubheadingLength = 0;
  std::uint64_t Prefix = 0;  // the key's first 8 bytes as a big-endian number, 0 after its end

  std::string_view Subject() const { return Line.substr(1, SubjectLength); }
  std::string_view Subheading() const { return Line.substr(4 + SubjectLength, SubheadingLength); }
  std::string_view Citations() const {
    const std::size_t at = 7 + SubjectLength + SubheadingLength;
    return Line.substr(at, Line.size() - at - 3);
  }
  EntryOrderView Order() const { return {Key, Subject(), Subheading()}; }
};

// The length of the entry whose head stands at `head` (at least kEntryHeadSize bytes).
std::size_t EntrySize(const char* head);
// The entry that begins at `head` (all its bytes present).
EntryView DecodeEntry(const char* head);
// Its key alone.
std::string_view EntryKey(const char* head);
// The first 8 bytes of a key as a big-endian number, 0 after its end: keys of different prefixes
// compare as their prefixes do.
std::uint64_t KeyPrefix(std::string_view key);

// Appends the entry of `record` with its key to `out`. The line is written by WriteIndexRecord,
// so that a field that cannot be written fails here (230, 231, 233), before anything is sorted;
// `line` is scratch space for it.
void AppendEntry(std::string& out, std::string_view key, const IndexRecord& record,
                 StringSink& line);

// The order of the sorted file (CompareEntries), the key prefixes first. Zero: the same entry.
inline int CompareEntryViews(const EntryView& a, const EntryView& b) {
  if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix ? -1 : 1;
  return CompareEntries(a.Order(), b.Order());
}

}  // namespace vx
