// The layout run ahead on a thread of its own, or in parts on several, replayed on the caller's:
// the writer and the progress are told exactly what the layout would tell them itself, in the
// same order, a failure of the layout after the calls before it; the reader comes back where the
// layout left it, and a layout dropped half way stops.
#include "styled/paragraphs_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure.h"
#include "index_generator.h"
#include "indexfile/file_header.h"
#include "styled_harness.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

// Every call a sink and a progress are told, written down as text.
struct CallLog : ParagraphSink, RunProgress {
  std::string calls;
  void BeginSubject(std::string_view subject) override {
    calls += "subject ";
    calls += subject;
    calls += '\n';
  }
  void Paragraph(ParagraphLevel level, std::string_view lead, std::string_view text) override {
    calls += level == ParagraphLevel::kSubject ? "paragraph [" : "subheading [";
    calls += lead;
    calls += "] ";
    calls += text;
    calls += '\n';
  }
  void SubjectBreak(SubjectSeparation separation) override {
    calls += "break " + std::to_string(static_cast<int>(separation)) + "\n";
  }
  void Poll() override { calls += "poll\n"; }
  void Counted(const RunCounts& c) override {
    calls += "counted " + std::to_string(c.Read1) + " " + std::to_string(c.Read2) + " " +
             std::to_string(c.Written) + " " + std::to_string(c.BytesRead) + "\n";
  }
};

struct Outcome {
  std::string calls;
  int failure = 0;  // the code of the Failure thrown, 0 for none
  std::int64_t records = -1;
  unsigned long long offset = 0;  // where the reader stands after
};

ByteReader OpenFile(const std::string& path) {
  return ByteReader::FromDescriptor(::open(path.c_str(), O_RDONLY), path);
}

FormatSettings RunInSettings() {
  FormatSettings run_in = DefaultFormatSettings();
  run_in.SubheadingStyle = SubheadingStyle::kRunIn;
  return run_in;
}

// The layout of `index` told to the log: by the layout itself, or through ParagraphsAhead on a
// thread or in step, or in parts of `part_bytes` on three threads (the index read from a file).
enum class Way { kByTheLayout, kAheadOnAThread, kAheadInStep, kInParts };

Outcome LaidOut(const std::string& index, const FormatSettings& settings, Way way,
                const LocatorStyle& locators = {}, unsigned long long part_bytes = 0) {
  const test::TempDir dir;
  const std::string path = dir.At("IN.IND");
  LayoutInParts::Parts parts;
  if (way == Way::kInParts) {
    test::WriteHostFile(path, index);
    parts.reopen = [&path] { return OpenFile(path); };
    parts.bytes = part_bytes;
  }
  ByteReader in = way == Way::kInParts ? OpenFile(path) : ByteReader::FromString(index);
  FileHeader header;
  EXPECT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
  const SubjectBreakState breaks = BreakStateForFileStatus(header.FileStatus);
  const FoldTable fold = BuildFoldTable();
  CallLog log;
  Outcome outcome;
  try {
    if (way == Way::kByTheLayout) {
      LayoutState state;
      BeginLayout(state, settings, breaks, fold, static_cast<ParagraphSink&>(log),
                  static_cast<RunProgress&>(log));
      state.Locators = locators;
      RecordLayout layout(in, state, log);
      while (layout.LayOutNext()) {
      }
      outcome.records = layout.Records();
    } else {
      ParagraphsAhead laid_out(in, settings, locators, breaks, fold, way != Way::kAheadInStep,
                               parts);
      EXPECT_EQ(laid_out.InParts(), way == Way::kInParts);
      while (laid_out.Replay(log, log)) {
      }
      outcome.records = laid_out.Records();
    }
  } catch (const Failure& f) {
    outcome.failure = f.code;
  }
  outcome.calls = log.calls;
  outcome.offset = in.Offset();
  return outcome;
}

TEST(ParagraphsAhead, TellsWhatTheLayoutTellsInTheSameOrder) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 12000;  // many batches
  o.seed = 3;
  o.parameters.SortKind = 2;  // names, then subjects: a subject break
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  const std::string generated = test::ReadHostFile(dir.At("GEN.IND"));
  // A record that cannot be read, half way.
  std::string unreadable = generated;
  const std::size_t middle = unreadable.find("\r\n\"", unreadable.size() / 2) + 2;
  unreadable.insert(middle, std::string("\"Mid\0dle\",\"\",\"1\"\r\n", 18));
  // A run-in subject too long to be one paragraph, after some that are not.
  std::string too_long = test::ReadHostFile(std::string(VX_FIXTURES) + "/STYLED.IND");
  too_long.resize(too_long.find("\"Abernethy"));
  for (int n = 0; n < 2000; ++n)
    too_long +=
        "\"Abernethy, Clara\",\"subheading " + std::to_string(10000 + n) + "\",\"1, 2\"\r\n";
  FormatSettings run_in = RunInSettings();
  run_in.SubjectSeparation = SubjectSeparation::kNewPage;
  // All of Chicago's choices: the layout holds a subject with a See also until it knows whether
  // subheadings follow.
  const LocatorStyle chicago = LocatorStyle::Chicago();
  struct Case {
    const char* name;
    const std::string& index;
    FormatSettings settings;
    int failure;
    LocatorStyle locators = {};
  };
  const Case cases[] = {
      {"generated, aligned", generated, DefaultFormatSettings(), 0},
      {"generated, run-in, new page", generated, run_in, 0},
      {"generated, Chicago's choices", generated, DefaultFormatSettings(), 0, chicago},
      {"an unreadable record", unreadable, DefaultFormatSettings(), kErrorNulInRecord},
      {"a paragraph too long", too_long, run_in, kParagraphTooLong},
  };
  for (const Case& c : cases) {
    const Outcome expected = LaidOut(c.index, c.settings, Way::kByTheLayout, c.locators);
    ASSERT_EQ(expected.failure, c.failure) << c.name;
    for (const Way way : {Way::kAheadOnAThread, Way::kAheadInStep}) {
      SCOPED_TRACE(std::string(c.name) +
                   (way == Way::kAheadOnAThread ? ", on a thread" : ", in step"));
      const Outcome got = LaidOut(c.index, c.settings, way, c.locators);
      EXPECT_EQ(got.failure, expected.failure);
      EXPECT_EQ(got.records, expected.records);
      EXPECT_EQ(got.calls.size(), expected.calls.size());
      EXPECT_TRUE(got.calls == expected.calls);
      if (c.failure == 0) {
        EXPECT_EQ(got.offset, expected.offset);
      }
    }
  }
}

// Records that put every state a subject carries from record to record across the cuts between
// parts: subjects printed alike but keyed apart (hidden text, initials), a subject held for its
// See also, a subject of many subheadings that runs over several parts, a line many parts long
// (with a Ctrl-Z inside, which is an ordinary byte there), blank lines and lines of blanks, each
// kind of line end, a subject break, and the end mark.
std::string EdgeRecords() {
  std::string index = test::ReadHostFile(std::string(VX_FIXTURES) + "/STYLED.IND");
  index.resize(index.find("\"Abernethy"));
  index +=
      "\"Adams{1}\",\"\",\"3\"\r\n\"Adams{2}\",\"early life\",\"4-6\"\r\n\"Adams\",\"later\","
      "\"7\"\r\n"
      "\"Bach, C.P.E.\",\"\",\"12, see also Handel\"\r\n\"Bach, C. P. E.\",\"cantatas\",\"13\"\r\n"
      "\r\n   \r\n\"Brown\",\"\",\"See also Green\"\n\"Brown\",\"house\",\"8\"\r"
      "\"Carter\",\"\",\"See Smith\"\r\n  \"Dunn\"  ,\"\",\"2, 3, 4\"\r\n";
  for (int n = 0; n < 40; ++n)
    index += "\"Evans\",\"subheading " + std::to_string(100 + n) + "\",\"" + std::to_string(n) +
             "-" + std::to_string(n + 3) + "\"\r\n";
  index += "\"Evans\",\"a long one\",\"" + std::string(30, '9') + "\x1a" + std::string(700, '9') +
           "\"\r\n";
  index +=
      "\"Fox\",\"\",\"1\"\r\n\"apprentices\",\"\",\"See also keepers\"\r\n"
      "\"apprentices\",\"wages\",\"5\"\r\n\"apprentices{x}\",\"\",\"6\"\r\n"
      "\"keepers\",\"\",\"9, See also lights; wrecks\"\r\n\"lights\",\"\",\"8\"\r\n"
      "\"wrecks\",\"\",\"7\"\r\n\x1a\r\n";
  return index;
}

TEST(ParagraphsAhead, InPartsTellsWhatTheOneLayoutTells) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 3000;
  o.seed = 5;
  o.faults = true;
  o.parameters.SortKind = 2;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  const std::string generated = test::ReadHostFile(dir.At("GEN.IND"));
  const std::string edges = EdgeRecords();
  std::string unreadable = generated;
  unreadable.insert(unreadable.find("\r\n\"", unreadable.size() / 2) + 2,
                    std::string("\"Mid\0dle\",\"\",\"1\"\r\n", 18));
  std::string too_long = edges;
  too_long.resize(too_long.find("\"Fox"));
  for (int n = 0; n < 2000; ++n)
    too_long += "\"Evans\",\"more " + std::to_string(10000 + n) + "\",\"1, 2\"\r\n";
  const FormatSettings run_in = RunInSettings();
  FormatSettings separate = DefaultFormatSettings();
  separate.InitialsStyle = InitialsStyle::kSeparate;
  separate.SubjectSeparation = SubjectSeparation::kNewPage;
  const LocatorStyle chicago = LocatorStyle::Chicago();
  struct Case {
    const char* name;
    const std::string& index;
    FormatSettings settings;
    LocatorStyle locators;
    std::vector<unsigned long long> part_bytes;
  };
  const Case cases[] = {
      {"generated", generated, DefaultFormatSettings(), {}, {4096, 20000}},
      {"generated, run-in, Chicago", generated, run_in, chicago, {3000}},
      {"edges", edges, DefaultFormatSettings(), {}, {1, 7, 40, 150}},
      {"edges, Chicago", edges, DefaultFormatSettings(), chicago, {3, 29, 100}},
      {"edges, run-in, Chicago", edges, run_in, chicago, {5, 64, 230}},
      {"edges, initials spaced, new page", edges, separate, chicago, {11, 90}},
      {"an unreadable record", unreadable, DefaultFormatSettings(), {}, {1000, 30000}},
      {"a paragraph too long", too_long, run_in, {}, {500, 5000}},
  };
  for (const Case& c : cases) {
    const Outcome expected = LaidOut(c.index, c.settings, Way::kByTheLayout, c.locators);
    for (const unsigned long long bytes : c.part_bytes) {
      SCOPED_TRACE(std::string(c.name) + ", parts of " + std::to_string(bytes));
      const Outcome got = LaidOut(c.index, c.settings, Way::kInParts, c.locators, bytes);
      EXPECT_EQ(got.failure, expected.failure);
      EXPECT_EQ(got.records, expected.records);
      EXPECT_EQ(got.calls.size(), expected.calls.size());
      EXPECT_TRUE(got.calls == expected.calls);
      if (expected.failure == 0) {
        EXPECT_EQ(got.offset, expected.offset);
      }
    }
  }
}

TEST(ParagraphsAhead, StopsWhenDroppedHalfWay) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 20000;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  const std::string path = dir.At("GEN.IND");
  LayoutInParts::Parts parts;
  parts.reopen = [&path] { return OpenFile(path); };
  parts.bytes = 50000;
  for (const bool in_parts : {false, true}) {
    SCOPED_TRACE(in_parts ? "in parts" : "ahead");
    ByteReader in = in_parts ? OpenFile(path) : ByteReader::FromString(test::ReadHostFile(path));
    FileHeader header;
    ASSERT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
    const unsigned long long start = in.Offset();
    {
      const FoldTable fold = BuildFoldTable();
      ParagraphsAhead laid_out(in, DefaultFormatSettings(), LocatorStyle{}, kNoSubjectBreak, fold,
                               true, in_parts ? parts : LayoutInParts::Parts{});
      EXPECT_EQ(laid_out.InParts(), in_parts);
      CallLog log;
      ASSERT_TRUE(laid_out.Replay(log, log));
      EXPECT_NE(log.calls.find("paragraph"), std::string::npos);
    }  // returns once the threads have stopped
    // The reader is back, as far on as the layout had read.
    EXPECT_GT(in.Offset(), start);
  }
}

}  // namespace
}  // namespace vx
