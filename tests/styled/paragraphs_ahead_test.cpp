// The layout run ahead on a thread of its own, replayed on the caller's: the writer and the
// progress are told exactly what the layout would tell them itself, in the same order, a failure
// of the layout after the calls before it; the reader comes back where the layout left it, and a
// layout dropped half way stops.
#include "styled/paragraphs_ahead.h"

#include <gtest/gtest.h>

#include <string>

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

// The layout of `index` told to the log: by the layout itself, or through ParagraphsAhead on a
// thread or in step.
enum class Way { kByTheLayout, kAheadOnAThread, kAheadInStep };

Outcome LaidOut(const std::string& index, const FormatSettings& settings, Way way,
                const LocatorStyle& locators = {}) {
  ByteReader in = ByteReader::FromString(index);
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
      ParagraphsAhead laid_out(in, settings, locators, breaks, fold, way == Way::kAheadOnAThread);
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
  FormatSettings run_in = DefaultFormatSettings();
  run_in.SubheadingStyle = SubheadingStyle::kRunIn;
  run_in.SubjectSeparation = SubjectSeparation::kNewPage;
  // All of Chicago's choices: the layout holds a subject with a See also until it knows whether
  // subheadings follow.
  LocatorStyle chicago;
  chicago.Ranges = RangeStyle::kChicago;
  chicago.JoinConsecutive = true;
  chicago.FrontMatter = FrontMatterStyle::kFirst;
  chicago.CrossReferences = CrossReferenceStyle::kChicago;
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

TEST(ParagraphsAhead, StopsWhenDroppedHalfWay) {
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 20000;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  ByteReader in = ByteReader::FromString(test::ReadHostFile(dir.At("GEN.IND")));
  FileHeader header;
  ASSERT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
  const unsigned long long start = in.Offset();
  {
    const FoldTable fold = BuildFoldTable();
    ParagraphsAhead laid_out(in, DefaultFormatSettings(), LocatorStyle{}, kNoSubjectBreak, fold);
    CallLog log;
    ASSERT_TRUE(laid_out.Replay(log, log));
    EXPECT_NE(log.calls.find("paragraph"), std::string::npos);
  }  // returns once the thread has stopped
  // The reader is back, as far on as the thread had read.
  EXPECT_GT(in.Offset(), start);
}

}  // namespace
}  // namespace vx
