// The pass over a file: line numbers, the order of a sorted file, the header's status, the
// records on their own, what cannot be read, and the report's forms.
#include "check/check_index.h"

#include <gtest/gtest.h>

#include <string>

#include "check/check_report.h"
#include "check_harness.h"

namespace vx {
namespace {

using test::CheckHeader;
using test::CheckText;
using test::Rec;

TEST(CheckIndexFile, FindingsCarryTheLinesOfTheFile) {
  // Blank lines, and lines ended by a lone LF or CR, all count.
  const std::string file = CheckHeader() + "\r\n" + Rec("anchors", "", "### 3") + "   \n\n" +
                           "\"buoys\",\"\",\"### 4\"\n" + "\"coves\",\"\",\"### 5\"\r" +
                           Rec("docks", "", "### 6");
  const test::Checked r = CheckText(file);
  EXPECT_EQ(r.Summary(), "14 problem-case 17 problem-case 18 problem-case 19 problem-case");
  // Seven lines follow the header, but the three blank ones are not counted as records.
  EXPECT_EQ(r.counts.Records, 4u);
}

TEST(CheckIndexFile, ChecksTheOrderOfASortedFileAsTheMergeOrdersIt) {
  struct Case {
    const char* what;
    const char* sort_words;
    std::string records;
    const char* summary;
  };
  // Letter by letter "new york" compares as "newyork" and belongs after "newark"; word by word the
  // shorter word "new" comes first. With the names words "Paris" may precede "apples", but "Rome"
  // after "apples" is too late. "the pears" passes before "plums" because the header ignores
  // "the". In raw text the apostrophe (0x27) comes before "B" (0x42), so "O'Brien" has to precede
  // "OBrien".
  const Case cases[] = {
      {"in order", test::kMergedLetters, Rec("apples", "", "1") + Rec("pears", "", "2"), ""},
      {"a subject too early", test::kMergedLetters, Rec("pears", "", "1") + Rec("apples", "", "2"),
       "14 out-of-order"},
      {"a main entry before its subheadings", test::kMergedLetters,
       Rec("pears", "", "1") + Rec("pears", "dried", "2") + Rec("pears", "", "3"),
       "15 out-of-order"},
      // Equal keys of different texts are likely one subject keyed twice, too.
      {"equal keys: the raw text decides", test::kMergedLetters,
       Rec("OBrien", "", "1") + Rec("O'Brien", "", "2"), "14 similar-subjects 14 out-of-order"},
      {"equal keys in raw order", test::kMergedLetters,
       Rec("O'Brien", "", "1") + Rec("OBrien", "", "2"), "14 similar-subjects"},
      {"ignored words of the header", test::kMergedLetters,
       Rec("the pears", "", "1") + Rec("plums", "", "2"), ""},
      {"names before subjects", test::kNamesWords, Rec("Paris", "", "1") + Rec("apples", "", "2"),
       ""},
      {"a subject among the names", test::kNamesWords,
       Rec("Paris", "", "1") + Rec("apples", "", "2") + Rec("Rome", "", "3"), "15 out-of-order"},
      {"word by word", test::kNamesWords, Rec("new york", "", "1") + Rec("newark", "", "2"), ""},
      {"letter by letter", test::kMergedLetters, Rec("new york", "", "1") + Rec("newark", "", "2"),
       "14 out-of-order"},
  };
  // The whole summary is compared, so an unexpected finding of another kind fails a case as well.
  for (const Case& c : cases)
    EXPECT_EQ(CheckText(CheckHeader("Sorted", c.sort_words) + c.records).Summary(), c.summary)
        << c.what;

  const test::Checked r =
      CheckText(CheckHeader() + Rec("pears", "dried", "1") + Rec("apples", "", "2"));
  ASSERT_EQ(r.findings.size(), 1u);
  EXPECT_EQ(r.findings[0].Text, "Out of order: sorts before \"pears, dried\" on line 13");
}

TEST(CheckIndexFile, AFileNotMarkedSortedIsReportedOnceAndItsOrderLeftAlone) {
  for (const char* status : {"Unsorted", "Empty", "anything"}) {
    const test::Checked r =
        CheckText(CheckHeader(status) + Rec("pears", "", "1") + Rec("apples", "", "2"));
    ASSERT_EQ(r.Summary(), "7 file-status") << status;
    EXPECT_FALSE(r.findings[0].OnRecord);
    // A status that is neither Sorted nor Unsorted, such as "anything", is worded as Empty.
    EXPECT_EQ(r.findings[0].Text, std::string("The header marks the file ") +
                                      (status == std::string("Unsorted") ? "Unsorted" : "Empty") +
                                      ": the order of its records is not checked");
  }
  EXPECT_EQ(CheckText(CheckHeader()).Summary(), "");
}

TEST(CheckIndexFile, ChecksTheCitationsOfEachRecord) {
  struct Case {
    const char* citations;
    const char* text;  // nullptr: nothing to report
  };
  const Case cases[] = {
      {"3, 9", nullptr},
      {"000", nullptr},
      {"See also apples", nullptr},
      {"", "No citations (\"000\" marks an entry without page citations)"},
      {"### 45, 45", "Problem case left to settle: \"### 45, 45\""},
      {"3, , 9,", "Empty citations in \"3, , 9,\""},
      {"3, 401, 402-5", "Past the last page, 400: \"401\", \"402-5\""},
      {"3, passim, 23f", "Not page citations, where the others are: \"passim\", \"23f\""},
      {"3, fig. 4", "Not a page citation, where the others are: \"fig. 4\""},
      {"passim", nullptr},
      // Front matter and notes are page citations.
      {"ix, x, 21", nullptr},
      {"3, 4n, 45n3, xii n2", nullptr},
  };
  CheckOptions options;
  options.LastPage = 400;
  for (const Case& c : cases) {
    const test::Checked r =
        CheckText(CheckHeader() + Rec("apples", "", "1") + Rec("pears", "", c.citations), options);
    // With nothing to report the findings are empty, so the case must end before findings[0] is
    // read.
    if (!c.text) {
      EXPECT_EQ(r.Summary(), "") << c.citations;
      continue;
    }
    ASSERT_EQ(r.findings.size(), 1u) << c.citations;
    EXPECT_EQ(r.findings[0].Line, 14u);
    EXPECT_EQ(r.findings[0].Text, c.text);
    EXPECT_EQ(r.findings[0].Subject, "pears");
  }
}

TEST(CheckIndexFile, StopsAtARecordThatCannotBeReadAndNamesItsLine) {
  // The three records fail on a quote left open, a NUL byte and a field of 40000 characters. The
  // NUL record is built with its length, 18, because a string made from a plain literal would end
  // at the NUL.
  const struct {
    std::string record;
    int code;
  } cases[] = {
      {"\"apples\",\"\",\"3\r\n", 232},
      {std::string("\"apples\",\"\",\"3\0\"\r\n", 18), 231},
      {"\"apples\",\"" + std::string(40000, 'x') + "\",\"3\"\r\n", 230},
  };
  for (const auto& c : cases) {
    try {
      CheckText(CheckHeader() + Rec("anchors", "", "1") + "\r\n" + c.record + Rec("z", "", "1"));
      ADD_FAILURE() << c.code;
    } catch (const UnreadableRecord& e) {
      EXPECT_EQ(e.failure.code, c.code);
      EXPECT_EQ(e.line, 15u);
    }
  }
  // A bad header is thrown as a Failure, checked here by its code alone. The second text has the
  // opening and closing marks but six lines instead of twelve.
  for (const auto& [text, code] :
       {std::pair{std::string("not an index\r\n"), 210},
        std::pair{std::string("*** FILE HEADER ***\r\nx\r\ny\r\nz\r\nw\r\n*** USER'S DATA FOLLOWS "
                              "BELOW ***\r\n"),
                  211}}) {
    try {
      CheckText(text);
      ADD_FAILURE() << code;
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, code);
    }
  }
}

TEST(CheckIndexFile, TellsItsProgressAfterEachRecord) {
  ByteReader in = ByteReader::FromString(CheckHeader() + Rec("a", "", "1") + Rec("b", "", "2"));
  int calls = 0;
  CheckIndexFile(
      in, {}, [](const Finding&) {}, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST(CheckReport, WritesTheFileTextAsUtf8AndEscapesJson) {
  Finding f;
  f.Line = 40;
  f.Kind = FindingKind::kSeeAlsoTarget;
  f.Text = "See also \"caf\x82s\" names no subject of the index";
  f.Subject = "back\\slash \x01 \xE1";
  EXPECT_EQ(FindingLine(f),
            "40: see-also-target: See also \"cafés\" names no subject of the index\n");
  EXPECT_EQ(FindingJson(f),
            "{\"line\":40,\"kind\":\"see-also-target\",\"text\":\"See also \\\"cafés\\\" names no "
            "subject of the index\",\"subject\":\"back\\\\slash ☺ ß\",\"subheading\":\"\"}\n");
  EXPECT_EQ(JsonString("a\"b\\c\x01\x1f\n"), "\"a\\\"b\\\\c\\u0001\\u001f\\u000a\"");

  CheckCounts counts;
  counts.Records = 5;
  counts.ByKind[static_cast<std::size_t>(FindingKind::kProblemCase)] = 2;
  counts.ByKind[static_cast<std::size_t>(FindingKind::kFileStatus)] = 1;
  // The total, 3, is the sum of the kinds, 2 + 1. The text leaves out kinds with a count of zero.
  EXPECT_EQ(CountsText(counts, "BOOK.IND"),
            "BOOK.IND: 5 record(s), 3 finding(s)\n"
            "  problem-case         2\n"
            "  file-status          1\n");
  EXPECT_EQ(CountsText(CheckCounts{}, "BOOK.IND"), "BOOK.IND: 0 record(s), 0 finding(s)\n");
  // Comparing the first 40 characters spares the test a list of all kinds. The JSON, unlike the
  // text, also names kinds that were not found: the first one begins with "see", and no such kind
  // was counted.
  EXPECT_EQ(CountsJson(counts).substr(0, 40), "{\"records\":5,\"findings\":3,\"counts\":{\"see");
}

}  // namespace
}  // namespace vx
