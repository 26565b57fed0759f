// The styled files in the applications publishers open them with, where these are installed
// (scripts/deps.sh installs them for make test; a missing one skips its case and says so):
// LibreOffice Writer opens the DOCX and the RTF, headless Chromium prints the HTML, each to a PDF
// (scripts/render_pdf.sh) that pdftotext reads page by page. An index of many pages in one column
// leaves no subject alone at the foot of a page with its subheadings on the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "styled_harness.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

// A Merged index of 600 subjects; every third one has subheadings and no citations of its own,
// so that its paragraph is the line "Topic N" alone.
std::string IndexOfManyPages() {
  std::string index;
  for (const char* line :
       {"*** FILE HEADER [DO NOT MODIFY] ***", "SCRIVO version:", "     \"8.02\"",
        "Last item entered:", "     \"x\",\"\",\"1\"",
        "Date, time, status:", "     \"01-02-2026\",\"10:00:00\",\"Sorted\"",
        "Sort parameters:", "     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"",
        "Words to be ignored in sorting:", "     \"a\",\"the\"",
        "*** USER'S DATA FOLLOWS BELOW ***"})
    index += std::string(line) + "\r\n";
  for (int n = 100; n < 700; ++n) {
    const std::string subject = "\"Topic " + std::to_string(n) + "\"";
    if (n % 3 != 0) {
      index += subject + ",\"\",\"5, 17, " + std::to_string(n) + "\"\r\n";
      continue;
    }
    for (int k = 0; k < 2 + n % 4; ++k)
      index += subject + ",\"aspect " + std::to_string(k) + " of topic " + std::to_string(n) +
               "\",\"" + std::to_string(k * 7 + 3) + "\"\r\n";
  }
  return index;
}

bool Installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The pages of a PDF as pdftotext reads them, each as its lines.
std::vector<std::vector<std::string>> PagesOf(const std::string& pdf, const test::TempDir& dir) {
  const std::string command = "pdftotext -enc UTF-8 " + pdf + " " + dir.At("text.txt");
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (const char c : test::ReadHostFile(dir.At("text.txt"))) {
    if (c == '\n' || c == '\f') {
      if (line.find_first_not_of(' ') != std::string::npos) pages.back().push_back(line);
      line.clear();
      if (c == '\f') pages.emplace_back();
    } else {
      line += c;
    }
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

TEST(PublisherApps, NoSubjectIsLeftAloneAtTheFootOfAPage) {
  const struct {
    const char* name;
    StyledFormat format;
    const char* file;
    const char* application;
  } cases[] = {
      {"DOCX in LibreOffice", StyledFormat::kDocx, "INDEX.docx", "soffice"},
      {"RTF in LibreOffice", StyledFormat::kRtf, "INDEX.rtf", "soffice"},
      {"HTML printed by Chromium", StyledFormat::kHtml, "INDEX.html", "chromium"},
  };
  const std::string index = IndexOfManyPages();
  const std::regex alone("^Topic [0-9]+$");
  std::string skipped;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!Installed(c.application) || !Installed("pdftotext")) {
      skipped += std::string(skipped.empty() ? "" : ", ") + c.name;
      continue;
    }
    const test::TempDir dir;
    StyledOptions options;
    options.Format = c.format;
    options.Columns = 1;
    test::WriteHostFile(dir.At(c.file),
                        test::StyledFileOf(index, DefaultFormatSettings(), options));
    const std::string render = "bash " + std::string(VX_TESTS) + "/../scripts/render_pdf.sh " +
                               dir.At(c.file) + " " + dir.At("INDEX.pdf") + " 2>" +
                               dir.At("err.txt");
    ASSERT_EQ(std::system(render.c_str()), 0) << test::ReadHostFile(dir.At("err.txt"));
    const auto pages = PagesOf(dir.At("INDEX.pdf"), dir);
    ASSERT_GE(pages.size(), 8u);
    EXPECT_EQ(pages.front().front(), "Index");
    EXPECT_EQ(pages.back().back(), "aspect 4 of topic 699, 31");
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
      EXPECT_FALSE(std::regex_match(pages[p].back(), alone))
          << "page " << p + 1 << " ends with " << pages[p].back() << ", page " << p + 2
          << " begins with " << pages[p + 1].front();
    }
  }
  if (!skipped.empty()) GTEST_SKIP() << "not installed, not tried: " << skipped;
}

}  // namespace
}  // namespace vx
