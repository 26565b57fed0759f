// The input of a sort in blocks: whole lines read from the input on the caller's thread, then
// turned into entries (record, key, record line) on any thread, each failure named by its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "files/byte_reader.h"
#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "sort/reading_notes.h"
#include "sort/tsv_reading.h"

namespace vx {

enum class InputFormat {
  kIndexFile,  // records after a twelve-line header
  kPlainText,  // subject TAB subheading TAB citations, one entry a line, no header
  kIdx,        // LaTeX's \indexentry{KEY}{PAGE} lines (idx_reading.h), no header
};

// How the lines of the input become entries. Read-only while blocks are made, so that several
// threads can share it.
struct EntryRules {
  InputFormat Format = InputFormat::kIndexFile;
  TextEncoding Encoding = TextEncoding::kUtf8;
  SortParameters Parameters;
  SortKeyWords Words;
  FoldTable Table{};  // its blank entry set for Parameters
  std::string Path;   // the input as failures name it
};

// The rules of a sorted file with `header`'s parameters and ignored words.
EntryRules MakeEntryRules(const FileHeader& header, InputFormat format, TextEncoding encoding,
                          std::string path);

// Whole lines of the input as they stand in the file, line ends included (CR LF, LF or CR).
struct LineBlock {
  std::string Text;
  std::uint64_t EndOffset = 0;   // the input's bytes read up to its end
  std::exception_ptr StoppedBy;  // what ended the reading after its last line
};

// Entries laid out back to back (sort_entry.h).
struct EntryBlock {
  std::string Entries;
  std::size_t Count = 0;
  std::uint64_t Lines = 0;  // the line ends the block held
  std::uint64_t EndOffset = 0;
  ReadingNotes Notes;  // their lines counted from the block's first line (1)
  // The first failure: its line's entry and those after are missing. A LineFailure counts its
  // line from the block's first line (1); the reader of the blocks adds the lines before.
  std::exception_ptr StoppedBy;
};

// Reads the input in blocks of whole lines of about `block_bytes`.
class LineReader {
 public:
  // With `skip_utf8_mark` a byte-order mark at the start of the input is dropped.
  LineReader(ByteReader& in, std::size_t block_bytes, bool skip_utf8_mark)
      : in_(in), block_bytes_(block_bytes), skip_mark_(skip_utf8_mark) {}
  // The next block: empty, without StoppedBy, at the end of the input. After a block with
  // StoppedBy nothing more is read: a line longer than kMaxInputLine (LineFailure 234 on the
  // block's first line, the block empty) or a read failure.
  LineBlock Next();

 private:
  ByteReader& in_;
  std::size_t block_bytes_;
  bool skip_mark_;
  bool done_ = false;
  std::string rest_;  // the start of a line that the last block did not hold
};

// The longest line read: no record that can be written to an index file comes near it.
inline constexpr std::size_t kMaxInputLine = 1u << 20;

// The entries of a block's lines, in order. Failures stop the block (StoppedBy): a LineFailure
// naming the line (counted from the block's first) and the input, for a record that cannot be
// read (230-232) or written (230, 231, 233), or a line of plain text that is refused (240-242),
// or an .idx line (241-247).
EntryBlock MakeEntries(LineBlock block, const EntryRules& rules);

}  // namespace vx
