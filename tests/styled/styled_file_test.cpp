// The styled files of a small index of every mark (fixtures/STYLED.IND: hidden text, initials,
// See also, "$", "000", a problem flag, nested, unclosed and unstyled spans, TeX's and HTML's
// special characters, code page 437 letters and signs, names then subjects) compared byte for
// byte with the files the command wrote and that were read and checked by hand.
#include "styled/styled_file.h"

#include <gtest/gtest.h>

#include <string>

#include "files/failure.h"
#include "format/layout_engine.h"
#include "styled_harness.h"

namespace vx {
namespace {

std::string Fixture(const std::string& name) {
  return test::ReadHostFile(std::string(VX_FIXTURES) + "/" + name);
}

struct Case {
  const char* stem;
  FormatSettings settings;
  bool letter_headings;
  std::vector<std::string> spans;
};

TEST(StyledFile, MatchesTheFilesCheckedByHand) {
  FormatSettings run_in = DefaultFormatSettings();
  run_in.SubheadingStyle = SubheadingStyle::kRunIn;
  run_in.VerticalSpacing = VerticalSpacing::kDouble;
  run_in.SubjectSeparation = SubjectSeparation::kNewPage;
  FormatSettings prefix = DefaultFormatSettings();
  prefix.LineTurnover = 6;
  prefix.SubheadingIndent = 3;
  prefix.SubheadingPrefix = SubheadingPrefix::kYes;
  prefix.VerticalSpacing = VerticalSpacing::kTriple;
  prefix.DividerStyle = DividerStyle::kBlankspace;
  prefix.InitialsStyle = InitialsStyle::kSeparate;
  const Case cases[] = {
      {"LETTERS", DefaultFormatSettings(), true, {}},
      {"RUNIN", run_in, false, {"i=bold", "x=underline"}},
      {"PREFIX", prefix, false, {}},
  };
  const std::string index = Fixture("STYLED.IND");
  for (const Case& c : cases) {
    for (const auto& [format, extension] :
         {std::pair{StyledFormat::kRtf, ".rtf"}, std::pair{StyledFormat::kHtml, ".html"},
          std::pair{StyledFormat::kLatex, ".tex"}}) {
      StyledOptions options;
      options.Format = format;
      options.LetterHeadings = c.letter_headings;
      options.Title = "STYLED";
      for (const std::string& span : c.spans) ASSERT_TRUE(SetSpanStyle(options.Spans, span));
      const std::string name = c.stem + std::string(extension);
      EXPECT_EQ(test::StyledFileOf(index, c.settings, options), Fixture(name)) << name;
    }
    // The DOCX: its document and its styles, read out of the archive.
    StyledOptions options;
    options.Format = StyledFormat::kDocx;
    options.LetterHeadings = c.letter_headings;
    options.Title = "STYLED";
    for (const std::string& span : c.spans) ASSERT_TRUE(SetSpanStyle(options.Spans, span));
    const auto members = test::ZipMembers(test::StyledFileOf(index, c.settings, options));
    for (const char* part : {"document", "styles"}) {
      const std::string name = c.stem + std::string(".") + part + ".xml";
      const auto it = members.find(std::string("word/") + part + ".xml");
      ASSERT_NE(it, members.end()) << name;
      EXPECT_EQ(it->second, Fixture(name)) << name;
    }
  }
}

TEST(StyledFile, TellsTheRecordsAndTheirProgress) {
  struct Seen : RunProgress {
    std::int64_t polls = 0, last_read = 0;
    void Poll() override { ++polls; }
    void Counted(const RunCounts& counts) override { last_read = counts.Read1; }
  } seen;
  ByteReader in = ByteReader::FromString(Fixture("STYLED.IND"));
  FileHeader header;
  ASSERT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
  StringSink out;
  EXPECT_EQ(WriteStyledFile(in, header, DefaultFormatSettings(), StyledOptions(), BuildFoldTable(),
                            out, seen),
            18);
  EXPECT_EQ(seen.polls, 18);
  EXPECT_EQ(seen.last_read, 18);
}

// A run-in subject is one paragraph with all its subheadings, as at the unlimited width, and is
// refused as the print file refuses it there when it grows beyond kMaxParagraphLength.
TEST(StyledFile, RefusesARunInSubjectTooLongAsTheUnlimitedPrintFileDoes) {
  std::string index = Fixture("STYLED.IND");
  index.resize(index.find("\"Abernethy"));
  for (int n = 0; n < 2000; ++n)
    index += "\"Abernethy, Clara\",\"subheading " + std::to_string(10000 + n) + "\",\"1, 2\"\r\n";
  FormatSettings s = DefaultFormatSettings();
  s.SubheadingStyle = SubheadingStyle::kRunIn;
  for (const StyledFormat format :
       {StyledFormat::kRtf, StyledFormat::kHtml, StyledFormat::kLatex, StyledFormat::kDocx}) {
    StyledOptions options;
    options.Format = format;
    try {
      test::StyledFileOf(index, s, options);
      ADD_FAILURE() << "a paragraph of more than 32767 bytes was written";
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, kParagraphTooLong);
    }
  }
  // Aligned, each subheading is a paragraph of its own.
  EXPECT_NE(test::StyledFileOf(index, DefaultFormatSettings(), StyledOptions())
                .find("subheading 11999, 1, 2"),
            std::string::npos);
}

// The marks of the citations' parts count nothing: a run-in subject whose print file at the
// unlimited width fits, full of ranges, fits in a styled file too.
TEST(StyledFile, CountsAParagraphAsThePrintFileHoldsIt) {
  std::string index = Fixture("STYLED.IND");
  index.resize(index.find("\"Abernethy"));
  for (int n = 0; n < 1400; ++n)
    index += "\"Abernethy, Clara\",\"subheading " + std::to_string(10000 + n) + "\",\"1-2\"\r\n";
  FormatSettings s = DefaultFormatSettings();
  s.SubheadingStyle = SubheadingStyle::kRunIn;
  FormatSettings unlimited = s;
  unlimited.CharsPerLine = kUnlimitedWidth;
  const std::string print = test::PrintFileOf(index, unlimited);
  const std::size_t line = print.find("Abernethy, Clara;");
  ASSERT_NE(line, std::string::npos);
  const std::size_t length = print.find("\r\n", line) - line;
  ASSERT_GT(length + 2 * 1400, kMaxParagraphLength);
  ASSERT_LE(length, kMaxParagraphLength);
  StyledOptions options;
  options.Format = StyledFormat::kLatex;
  EXPECT_NE(test::StyledFileOf(index, s, options).find("subheading 11399, 1--2\n"),
            std::string::npos);
}

// A subheading's prefix keeps the blanks after it, as in the print file, also when they stand
// after the lead (at indent 1 the lead is the "-" alone).
TEST(StyledFile, KeepsTheBlanksAfterThePrefix) {
  std::string index = Fixture("STYLED.IND");
  index.resize(index.find("\"Abernethy"));
  index += "\"Smith\",\"  pad\",\"3\"\r\n";
  FormatSettings s = DefaultFormatSettings();
  s.SubheadingIndent = 1;
  s.SubheadingPrefix = SubheadingPrefix::kYes;
  ASSERT_NE(test::PrintFileOf(index, s).find("\r\n       -  pad, 3\r\n"), std::string::npos);
  for (const auto& [format, line] :
       {std::pair{StyledFormat::kHtml, "<li class=\"whole\">-  pad, 3</li>"},
        std::pair{StyledFormat::kLatex, "\\subitem -  pad, 3\n"},
        std::pair{StyledFormat::kRtf, "\\f0\\fs24\\keep -  pad, 3\\par"}}) {
    StyledOptions options;
    options.Format = format;
    const std::string styled = test::StyledFileOf(index, s, options);
    EXPECT_NE(styled.find(line), std::string::npos) << line << "\n" << styled;
  }
}

}  // namespace
}  // namespace vx
