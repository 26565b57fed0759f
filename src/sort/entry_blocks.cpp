#include "sort/entry_blocks.h"

#include <utility>

#include "indexfile/index_record.h"
#include "sort/idx_reading.h"
#include "sort/line_failure.h"
#include "sort/sort_entry.h"

namespace vx {
namespace {

std::exception_ptr FailureOfLine(const Failure& f, std::uint64_t line, const std::string& path) {
  const auto* known = dynamic_cast<const LineFailure*>(&f);
  LineFailure failure = known != nullptr ? *known : LineFailure(f, line);
  failure.Line = line;
  failure.path = path;
  return std::make_exception_ptr(failure);
}

// Where the last whole line of `text` ends: after its last line end, not counting a CR that is
// the very last byte (the LF of a CR LF may follow it). 0 when no whole line is there.
std::size_t EndOfWholeLines(std::string_view text) {
  std::size_t i = text.size();
  if (i > 0 && text[i - 1] == '\r') --i;
  while (i > 0 && text[i - 1] != '\n' && text[i - 1] != '\r') --i;
  return i;
}

}  // namespace

EntryRules MakeEntryRules(const FileHeader& header, InputFormat format, TextEncoding encoding,
                          std::string path) {
  EntryRules rules;
  rules.Format = format;
  rules.Encoding = encoding;
  rules.Parameters = header.SortParameters;
  rules.Words = PrepareSortKeyWords(header.IgnoredWords);
  rules.Table = BuildFoldTable();
  SetFoldTableBlank(rules.Table, header.SortParameters);
  rules.Path = std::move(path);
  return rules;
}

LineBlock LineReader::Next() {
  LineBlock block;
  if (done_) return block;
  block.Text.swap(rest_);
  for (;;) {
    const std::size_t have = block.Text.size();
    block.Text.resize(have + block_bytes_);
    std::size_t got = 0;
    try {
      got = in_.Read(block.Text.data() + have, block_bytes_);
    } catch (const Failure&) {
      block.Text.clear();
      block.StoppedBy = std::current_exception();
      done_ = true;
      return block;
    }
    block.Text.resize(have + got);
    if (skip_mark_ && block.Text.size() >= kUtf8Mark.size()) {
      if (std::string_view(block.Text).substr(0, kUtf8Mark.size()) == kUtf8Mark)
        block.Text.erase(0, kUtf8Mark.size());
      skip_mark_ = false;
    }
    block.EndOffset = in_.Offset();
    if (got < block_bytes_) {
      done_ = true;  // the end of the input: its last line needs no line end
      return block;
    }
    if (const std::size_t end = EndOfWholeLines(block.Text); end > 0) {
      rest_.assign(block.Text, end);
      block.Text.resize(end);
      return block;
    }
    if (block.Text.size() > kMaxInputLine) {
      block.Text.clear();
      block.StoppedBy =
          std::make_exception_ptr(LineFailure(Failure(kErrorLineTooLong, in_.Path()), 1));
      done_ = true;
      return block;
    }
  }
}

EntryBlock MakeEntries(LineBlock block, const EntryRules& rules) {
  EntryBlock out;
  out.EndOffset = block.EndOffset;
  out.Entries.reserve(block.Text.size() * 2);
  IndexRecord record;
  StringSink line;
  std::string text, scratch;
  auto add = [&] {
    const std::string key =
        MakeSortKey(record.Subject, record.Subheading, rules.Parameters, rules.Words, rules.Table);
    AppendEntry(out.Entries, key, record, line);
    ++out.Count;
  };
  // The input's end-of-file mark is behind: a Ctrl-Z that ends the block is an ordinary byte.
  ByteReader in = ByteReader::FromLines(std::move(block.Text));
  std::uint64_t ended = 0;  // the line ends passed
  try {
    if (rules.Format == InputFormat::kIndexFile) {
      while (!AtEndOfRecordsCountingLines(in, ended)) {
        ReadIndexRecord(in, record);
        add();
        ++ended;  // the record's line end, or the end of the input
      }
    } else if (rules.Format == InputFormat::kPlainText) {
      while (in.ReadLine(text, kMaxInputLine, kErrorLineTooLong)) {
        if (ReadTsvEntry(text, rules.Encoding, record, scratch)) add();
        ++ended;
      }
    } else {
      while (in.ReadLine(text, kMaxInputLine, kErrorLineTooLong)) {
        if (ReadIdxEntry(text, ended + 1, record, scratch, out.Notes)) add();
        ++ended;
      }
    }
  } catch (const Failure& f) {
    // The line that failed is the one after the last line end passed.
    out.StoppedBy = FailureOfLine(f, ended + 1, rules.Path);
    return out;
  }
  out.Lines = ended;
  out.StoppedBy = block.StoppedBy;
  return out;
}

}  // namespace vx
