// Runs records through the layout engine into memory, for the engine tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_writer.h"
#include "format/layout_engine.h"
#include "indexfile/sort_key.h"

namespace vx::test {

struct Entry {
  std::string subject;
  std::string subheading;
  std::string citations;
};

struct LaidOut {
  std::string text;  // every byte written
  std::int64_t flagged = 0;
  SubjectBreakState breaks = kNoSubjectBreak;
};

inline const FoldTable& TestFoldTable() {
  static const FoldTable table = BuildFoldTable();
  return table;
}

// Lays out the entries in order with `settings`, then flushes the held-back line.
inline LaidOut LayOutEntries(const FormatSettings& settings, const std::vector<Entry>& entries,
                             SubjectBreakState breaks = kNoSubjectBreak) {
  StringSink sink;
  LayoutState state;
  BeginLayout(state, settings, breaks, TestFoldTable(), sink);
  for (const Entry& e : entries) LayOutRecord(state, e.subject, e.subheading, e.citations);
  FlushPendingLine(state);
  return {sink.text, state.FlaggedLineCount, state.BreakState};
}

// The bytes of print-file lines: each line as given, then CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

}  // namespace vx::test
