// A LaTeX document's index made by the program instead of makeindex: pdflatex writes the .idx,
// vellumax sort --from idx and vellumax format --to latex make the .ind that \printindex sets,
// and every entry with its pages is found in the text of the PDF; makeindex on the same .idx
// gives the same pages under each entry. Skipped where no pdflatex, makeindex or pdftotext is
// installed, as the compiling of the styled files is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

bool Installed(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Levels, "@", See and See also, a range with a page within it, page formats, a third level,
// accents in UTF-8 and as a TeX command, on four pages; set in Latin Modern, whose fonts tell
// pdftotext their characters (the en dash of a range among them).
const char* const kBook = R"(\documentclass{article}
\usepackage[T1]{fontenc}
\usepackage{lmodern}
PREAMBLE
\begin{document}
\index{apple}\index{fruit!pear}\index{moby@\textit{Moby}}\index{Éluard, Paul}%
\index{\'Etretat}\index{tides|(}\index{fog|see{mist}}%
page one
\newpage
\index{apple|textbf}\index{fruit!pear!green}\index{ropes}\index{fruit!pear|seealso{apple}}%
page two
\newpage
\index{apple}\index{tides}\index{knots@\textbf{knots}}%
page three
\newpage
\index{tides|)}\index{ropes|textit}%
page four
\printindex
\end{document}
)";

// The entries as the index shows them, in the program's order: by its sort keys, where a capital
// with an accent (Éluard, Étretat) comes before every small letter.
const std::vector<std::string> kShown = {
    "Éluard, Paul, 1",         "Étretat, 1",     "apple, 1, 2, 3", "fog, See mist", "fruit",
    "pear, 1. See also apple", "pear, green, 2", "knots, 3",       "Moby, 1",       "ropes, 2, 4",
    "tides, 1\u20134",  // an en dash in a range
};

// The entries one after the other, as the text of the PDF shows them.
std::string Joined(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) text += entry + " ";
  return text;
}

// Runs a shell command in `dir`; false, with its output in the failure, when it fails.
bool Run(const TempDir& dir, const std::string& command) {
  const int status =
      std::system(("cd " + dir.path() + " && " + command + " >run.txt 2>&1").c_str());
  EXPECT_EQ(status, 0) << command << "\n" << dir.Read("run.txt");
  return status == 0;
}

// The text of a PDF with each run of blanks and line ends made one blank, and no blank before a
// comma (pdftotext puts one after italics).
std::string PdfText(const TempDir& dir, const std::string& pdf) {
  if (!Run(dir, "pdftotext " + pdf + " text.txt")) return {};
  std::string text;
  for (const char c : dir.Read("text.txt")) {
    const bool blank = c == ' ' || c == '\n' || c == '\f';
    if (blank && !text.empty() && text.back() == ' ') continue;
    if (c == ',' && !text.empty() && text.back() == ' ') text.pop_back();
    text += blank ? ' ' : c;
  }
  return text;
}

// One entry of an .ind file: its levels joined with " / ", its pages and references.
struct IndEntry {
  std::string path;
  std::vector<std::string> pages;       // "1", "\textbf{2}", "1-4"
  std::vector<std::string> references;  // "see mist", "see also apple"
  bool operator==(const IndEntry&) const = default;
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

// Whether a part of an entry's line is a page: digits, or digits in \textbf{} or \textit{}, or
// a range of them.
bool IsPage(const std::string& part) {
  std::string bare = part;
  for (const char* format : {"\\textbf{", "\\textit{"})
    if (bare.rfind(format, 0) == 0 && bare.back() == '}') bare = bare.substr(8, bare.size() - 9);
  return !bare.empty() && bare.find_first_not_of("0123456789-") == std::string::npos;
}

// The entries of an .ind file, of makeindex or of the program, in their order, each put in the
// same form: makeindex's ranges "1--4" as "1-4", its \see{X}{page} and \seealso{X}{page} as the
// program's "See X" and "See also X" after the pages; makeindex's third level (\subsubitem) joined
// to the second with ", ", as the program joins it; the accent \'E as the letter É, as the
// program writes it; the program's \nopagebreak, which keeps a subject with its first subheading,
// and its italics on the words See and See also left out.
std::vector<IndEntry> IndEntries(const std::string& ind) {
  std::vector<IndEntry> entries;
  std::vector<std::string> levels;
  std::size_t at = 0;
  while (at < ind.size()) {
    std::size_t end = ind.find('\n', at);
    if (end == std::string::npos) end = ind.size();
    std::string line = ind.substr(at, end - at);
    at = end + 1;
    line.erase(0, line.find_first_not_of(' '));
    std::size_t depth = 0;
    for (const char* item : {"\\item ", "\\subitem ", "\\subsubitem "}) {
      if (line.rfind(item, 0) == 0) {
        line.erase(0, std::string(item).size());
        break;
      }
      ++depth;
    }
    if (depth == 3) continue;
    line = Replaced(line, "\\nopagebreak", "");
    line = Replaced(line, "\\textit{See also}", "See also");
    line = Replaced(line, "\\textit{See}", "See");
    line = Replaced(line, "\\'E", "É");
    line = Replaced(line, "--", "-");
    IndEntry e;
    for (const char* word : {"seealso", "see"}) {
      const std::size_t see = line.find("\\" + std::string(word) + "{");
      if (see == std::string::npos) continue;
      const std::size_t close = line.find('}', see);
      e.references.push_back((std::string(word) == "see" ? "see " : "see also ") +
                             line.substr(see + std::string(word).size() + 2,
                                         close - see - std::string(word).size() - 2));
      line.erase(line.rfind(", ", see) == std::string::npos ? see : line.rfind(", ", see));
    }
    for (const char* word : {". See also ", ", See also ", ". See ", ", See "}) {
      const std::size_t see = line.find(word);
      if (see == std::string::npos) continue;
      std::string target = line.substr(see + std::string(word).size());
      e.references.push_back(
          (std::string(word).find("also") != std::string::npos ? "see also " : "see ") + target);
      line.erase(see);
    }
    // The pages are the parts at the end of the line that are pages.
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
      const std::size_t comma = line.find(", ", from);
      parts.push_back(line.substr(from, comma - from));
      if (comma == std::string::npos) break;
      from = comma + 2;
    }
    while (parts.size() > 1 && IsPage(parts.back())) {
      e.pages.insert(e.pages.begin(), parts.back());
      parts.pop_back();
    }
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
    levels.resize(depth);
    if (depth == 2) {
      // makeindex's third level, under its second: the program's "second, third".
      e.path = levels[0] + " / " + levels[1] + ", " + text;
      entries.push_back(e);
      continue;
    }
    levels.push_back(text);
    e.path = levels[0] + (depth == 1 ? " / " + text : "");
    entries.push_back(e);
  }
  return entries;
}

// The entries with their pages and references, whatever their order.
std::map<std::string, IndEntry> ByPath(const std::vector<IndEntry>& entries) {
  std::map<std::string, IndEntry> by_path;
  for (const IndEntry& e : entries) by_path[e.path] = e;
  return by_path;
}

std::vector<std::string> PathsOf(const std::vector<IndEntry>& entries) {
  std::vector<std::string> paths;
  for (const IndEntry& e : entries) paths.push_back(e.path);
  return paths;
}

// The document with `package` built with the program's index: the text of its PDF, and the
// program's .ind and makeindex's for the same .idx.
struct Built {
  std::string text, ind, makeindex_ind;
};

// `preamble` loads the index package and starts the index.
Built BuildWithTheProgramsIndex(const TempDir& dir, const std::string& preamble) {
  dir.Write("book.tex", Replaced(kBook, "PREAMBLE", preamble));
  const std::string pdflatex = "pdflatex -interaction=nonstopmode -halt-on-error book.tex";
  Built b;
  if (!Run(dir, pdflatex)) return b;
  const ProcessOutcome sorted =
      RunProgram({"sort", "--from", "idx", dir.At("book.idx"), dir.At("book.IND"), "--quiet"});
  EXPECT_EQ(sorted.ExitCode(), 0) << sorted.err;
  const ProcessOutcome formatted =
      RunProgram({"format", dir.At("book.IND"), dir.At("book.ind"), "--to", "latex", "--quiet"});
  EXPECT_EQ(formatted.ExitCode(), 0) << formatted.err;
  b.ind = dir.Read("book.ind");
  if (!Run(dir, pdflatex)) return b;
  b.text = PdfText(dir, "book.pdf");
  if (Run(dir, "makeindex -q -o makeindex.ind book.idx"))
    b.makeindex_ind = dir.Read("makeindex.ind");
  return b;
}

bool ToolsInstalled() {
  return Installed("pdflatex") && Installed("makeindex") && Installed("pdftotext");
}

TEST(LatexIndex, ThePdfShowsEveryEntryAndPageAndMakeindexGivesTheSamePages) {
  if (!ToolsInstalled()) GTEST_SKIP() << "no pdflatex, makeindex or pdftotext: not compiled";
  const TempDir dir;
  const Built b = BuildWithTheProgramsIndex(dir, "\\usepackage{makeidx}\n\\makeindex");
  ASSERT_FALSE(b.text.empty());
  EXPECT_NE(b.text.find("Index " + Joined(kShown)), std::string::npos) << b.text;

  const std::vector<IndEntry> ours = IndEntries(b.ind);
  const std::vector<IndEntry> theirs = IndEntries(b.makeindex_ind);
  EXPECT_EQ(ours.size(), kShown.size());
  EXPECT_EQ(ByPath(ours), ByPath(theirs));
  // The orders differ where the sort rules do: makeindex compares the bytes of what is written,
  // so "\'Etretat" (a backslash first) comes first and "Éluard" (UTF-8) last; the program folds
  // both capitals with accents to capitals, which come before every small letter. Every other
  // entry stands in the same order.
  std::vector<std::string> our_order = PathsOf(ours), their_order = PathsOf(theirs);
  ASSERT_GE(our_order.size(), 2u);
  EXPECT_EQ(our_order[0], "Éluard, Paul");
  EXPECT_EQ(our_order[1], "Étretat");
  EXPECT_EQ(their_order.front(), "Étretat");
  EXPECT_EQ(their_order.back(), "Éluard, Paul");
  our_order.erase(our_order.begin(), our_order.begin() + 2);
  their_order.erase(their_order.begin());
  their_order.pop_back();
  EXPECT_EQ(our_order, their_order);
}

// imakeidx runs makeindex itself from \printindex where the shell escape allows it, which would
// put makeindex's file in place of the program's: with noautomatic it reads the program's.
TEST(LatexIndex, ImakeidxReadsTheProgramsIndexWithNoautomatic) {
  if (!ToolsInstalled()) GTEST_SKIP() << "no pdflatex, makeindex or pdftotext: not compiled";
  if (std::system("kpsewhich imakeidx.sty >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "imakeidx is not installed";
  const TempDir dir;
  const Built b =
      BuildWithTheProgramsIndex(dir, "\\usepackage[noautomatic]{imakeidx}\n\\makeindex[columns=1]");
  ASSERT_FALSE(b.text.empty());
  EXPECT_NE(b.text.find("Index " + Joined(kShown)), std::string::npos) << b.text;
}

}  // namespace
}  // namespace vx::test
