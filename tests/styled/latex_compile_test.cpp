// The LaTeX files compile: the sample index and a generated one, each \input into a plain
// document, with each TeX engine installed (pdflatex and lualatex; neither is needed to build or
// test the program, and the test says which it skipped).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "index_generator.h"
#include "styled_harness.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

bool Installed(const std::string& engine) {
  return std::system(("command -v " + engine + " >/dev/null 2>&1").c_str()) == 0;
}

// Compiles the index in a document of its own and gives the text of the PDF.
std::string Compiled(const std::string& engine, const std::string& tex) {
  const test::TempDir dir;
  test::WriteHostFile(dir.At("index.tex"), tex);
  test::WriteHostFile(dir.At("book.tex"),
                      std::string("\\documentclass{article}\n") +
                          (engine == "pdflatex" ? "\\usepackage[T1]{fontenc}\n" : "") +
                          "\\begin{document}\n\\input{index}\n\\end{document}\n");
  const std::string run = "cd " + dir.path() + " && " + engine +
                          " -interaction=nonstopmode -halt-on-error book.tex >out.txt 2>&1";
  const int status = std::system(run.c_str());
  EXPECT_EQ(status, 0) << test::ReadHostFile(dir.At("out.txt"));
  const std::string text = "pdftotext " + dir.At("book.pdf") + " " + dir.At("book.txt");
  EXPECT_EQ(std::system(text.c_str()), 0);
  return test::ReadHostFile(dir.At("book.txt"));
}

void CompileWith(const std::string& engine) {
  SCOPED_TRACE(engine);
  StyledOptions options;
  options.Format = StyledFormat::kLatex;
  options.LetterHeadings = true;
  const std::string sample = test::ReadHostFile(std::string(VX_TESTS) + "/../examples/COAST.IND");
  std::string text = Compiled(engine, test::StyledFileOf(sample, DefaultFormatSettings(), options));
  EXPECT_NE(text.find("Abernethy, Clara"), std::string::npos);
  EXPECT_NE(text.find("commissioners"), std::string::npos);

  FormatSettings run_in = DefaultFormatSettings();
  run_in.SubheadingStyle = SubheadingStyle::kRunIn;
  run_in.VerticalSpacing = VerticalSpacing::kDouble;
  run_in.SubjectSeparation = SubjectSeparation::kNewPage;
  const test::TempDir dir;
  bench::GeneratorOptions o;
  o.records = 1500;
  o.parameters.SortKind = 2;
  bench::WriteSortedIndex(dir.At("GEN.IND"), o);
  text =
      Compiled(engine, test::StyledFileOf(test::ReadHostFile(dir.At("GEN.IND")), run_in, options));
  EXPECT_NE(text.find("Index"), std::string::npos);
}

TEST(LatexFile, CompilesWithEachTexEngineInstalled) {
  std::string skipped;
  for (const char* engine : {"pdflatex", "lualatex"}) {
    if (Installed(engine))
      CompileWith(engine);
    else
      skipped += std::string(skipped.empty() ? "" : ", ") + engine;
  }
  if (!skipped.empty()) GTEST_SKIP() << "not installed, not compiled with: " << skipped;
}

}  // namespace
}  // namespace vx
