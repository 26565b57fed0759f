// The lines of a LaTeX document's .idx file as records: the levels, "@", "|" and the quote, the
// TeX in the texts, the formats of a page, what is noted, and every refusal.
#include "sort/idx_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sort/cp437_lines.h"
#include "sort/line_failure.h"
#include "sort/page_pieces.h"

namespace vx {
namespace {

// Holds what one .idx line leaves behind, so that a case can compare the record and the notes
// together. Each table test passes its line through ReadLine, which calls ReadIdxEntry, then turns
// the record's Citations into readable text with PieceCitations and the notes into plain texts
// with NotesOf. Citations holds a piece in its stored form, so it is not compared directly. The
// tests for counted notes, blank lines and refusals call ReadIdxEntry themselves, because they
// need the line numbers, the false result or the exception.
struct Read {
  IndexRecord record;
  ReadingNotes notes;
};

// Takes lines that must hold an entry. The expectation does not stop the test, so after a false
// result the caller still compares whatever r holds. The 7 is an arbitrary line number, which no
// caller of this helper checks.
Read ReadLine(const std::string& line) {
  Read r;
  std::string scratch;
  EXPECT_TRUE(ReadIdxEntry(line, 7, r.record, scratch, r.notes)) << line;
  return r;
}

// Keeps the order of All() and drops the counts and first lines, so a case fails on a missing
// note, an extra one or a different order.
std::vector<std::string> NotesOf(const ReadingNotes& notes) {
  std::vector<std::string> all;
  for (const ReadingNote& n : notes.All()) all.push_back(n.What);
  return all;
}

TEST(IdxReading, LevelsSortTextsAndTheirTex) {
  struct Case {
    // What stands between the first braces of \indexentry, with the C++ escapes on top of TeX's:
    // "K\\\"onig" is K\"onig in the file.
    const char* key;
    // Expected bytes in code page 437, with spans as i<...>i and a hidden sort text in braces:
    // moby@\textit{Moby} gives i<Moby>i{moby}. A hex escape in C++ takes every hex digit after it,
    // so a literal has to be split where the next letter is one of a to f, as in "Stra\xE1" "e".
    const char* subject;
    // Levels two and deeper joined by ", ", so fruit!pear!green!ripe gives "pear, green, ripe". It
    // is empty when the key has one level.
    const char* subheading;
    std::vector<std::string> notes;
  } cases[] = {
      {"apple", "apple", "", {}},
      {"  fruit ! pear  ", "fruit", "pear", {}},
      {"fruit!pear!green", "fruit", "pear, green", {"Third levels joined to the second"}},
      {"fruit!pear!green!ripe",
       "fruit",
       "pear, green, ripe",
       {"Third levels joined to the second"}},
      // SORT@SHOWN keeps the sort text hidden after the shown text; the same text twice is one.
      {"moby@\\textit{Moby}", "i<Moby>i{moby}", "", {}},
      {"apple@apple", "apple", "", {}},
      {"Eluard@\\'Eluard!po\\`emes", "\x90luard{Eluard}", "po\x8Ames", {}},
      {"a!b@\\textbf{B}!c", "a", "b<B>b, c{b, c}", {"Third levels joined to the second"}},
      // The quote makes "!", "@", "|" and itself plain; \" is TeX's umlaut.
      {"quote \"! here", "quote ! here", "", {}},
      {"mail a\"@b", "mail a@b", "", {}},
      {"bar \"|", "bar |", "", {}},
      {"K\\\"onig", "K\x94nig", "", {}},
      // "!" inside inner braces belongs to the text; the braces of a group go.
      {"a{b!c}d", "ab!cd", "", {}},
      {"\\textit{a!b}!c", "i<a!b>i", "c", {}},
      // Spans, also after blanks, nested and empty.
      {"\\emph {Ulysses}", "i<Ulysses>i", "", {}},
      {"\\textbf{\\textit{both}}", "b<i<both>i>b", "", {}},
      {"x\\textsc{}y", "xy", "", {}},
      {"\\underline{u}", "u<u>u", "", {}},
      // Letters: accents in their forms, letter commands, UTF-8.
      {"Stra\\ss e",
       "Stra\xE1"
       "e",
       "",
       {}},
      {"\\c{c}a, \\c c, \\'\\i, \\'{\\i}, \\^{ o }, \\~n, \\r a, \\ae, \\AA",
       "\x87"
       "a, \x87, \xA1, \xA1, \x93, \xA4, \x86, \x91, \x8F",
       "",
       {}},
      {"\xC3\x89luard, Fran\xC3\xA7oise", "\x90luard, Fran\x87oise", "", {}},
      // Characters TeX writes with a backslash; ~ is a blank.
      {"R\\&D, 50\\%, a\\_b, \\#1, \\$5, a~b, a\\ b", "R&D, 50%, a_b, #1, $5, a b, a b", "", {}},
      // Kept as written, and noted: commands, accents on what has none in code page 437, the
      // braces after such a command; "<", ">" and TeX's \{ \} written as brackets.
      {"\\alpha{} decay", "\\alpha[] decay", "", {"\\alpha kept as written"}},
      {"\\frac{1}{2}", "\\frac[1][2]", "", {"\\frac kept as written"}},
      {"\\'e, \\'y, \\~x", "\x82, \\'y, \\~x", "", {"\\' kept as written", "\\~ kept as written"}},
      {"x<y>z", "x[y]z", "", {"A literal {, }, < or > written as [ or ]"}},
      {"set \\{a\\}", "set [a]", "", {"A literal {, }, < or > written as [ or ]"}},
      {"\"{x", "[x", "", {"A literal {, }, < or > written as [ or ]"}},
      {"\\\\", "\\\\", "", {"\\\\ kept as written"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Read r = ReadLine("\\indexentry{" + std::string(c.key) + "}{12}");
    EXPECT_EQ(r.record.Subject, c.subject);
    EXPECT_EQ(r.record.Subheading, c.subheading);
    // The page must come through untouched by the key. For the key bar "| this also shows that the
    // quoted bar did not start a page format.
    EXPECT_EQ(PieceCitations(r.record.Citations), "12");
    // An empty list is a check too: the row must be read without any note.
    EXPECT_EQ(NotesOf(r.notes), c.notes);
  }
}

TEST(IdxReading, TheFormatsOfAPage) {
  struct Case {
    // The whole line, not just the key, since these rows also vary the page group and the blanks
    // around the groups.
    const char* line;
    const char* citations;  // of the line's piece alone
    std::vector<std::string> notes;
  } cases[] = {
      {"\\indexentry{a|textbf}{3}", "b<3>b", {}},
      {"\\indexentry{a|textit}{3}", "i<3>i", {}},
      {"\\indexentry{a|emph}{3}", "i<3>i", {}},
      {"\\indexentry{a|(textbf}{3}", "b<3>b", {}},
      {"\\indexentry{a|)}{3}", "3", {}},
      {"\\indexentry{a|see{apple, red}}{3}", "See apple, red", {}},
      {"\\indexentry{a|seealso{\\textit{Moby}!x}}{3}", "See also i<Moby>i!x", {}},
      {"\\indexentry{a|see{fruit\"}}}{3}",
       "See fruit]",
       {"A literal {, }, < or > written as [ or ]"}},
      // hyperref's forms.
      {"\\indexentry{a|hyperpage}{3}", "3", {}},
      {"\\indexentry{a|(hyperpage}{3}", "3", {}},
      {"\\indexentry{a|hyperindexformat{\\textbf}}{3}", "b<3>b", {}},
      {"\\indexentry{a|hyperindexformat{\\see{b}}}{3}", "See b", {}},
      // Pages in TeX; a format not known keeps the page plain.
      {"\\indexentry{a}{\\textbf{iv}}", "b<iv>b", {}},
      {"\\indexentry{a|nopage}{3}", "3", {"Page format |nopage not known, the page kept plain"}},
      {"  \\indexentry {a} \t{ 3 }  ", "3", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Read r = ReadLine(c.line);
    // The same subject in each row shows that neither the format after the bar nor blanks around
    // the groups leak into the key.
    EXPECT_EQ(r.record.Subject, "a");
    // A range start or end has no partner here, so it reads as its own page: |(textbf with page 3
    // gives b<3>b. A see or seealso row gives its target and drops the page, and a "!" in the
    // target stays plain text.
    EXPECT_EQ(PieceCitations(r.record.Citations), c.citations);
    EXPECT_EQ(NotesOf(r.notes), c.notes);
  }
}

TEST(IdxReading, NotesCountAndKeepTheirFirstLine) {
  ReadingNotes notes;
  IndexRecord record;
  std::string scratch;
  const char* lines[] = {"\\indexentry{a!b!c}{1}", "\\indexentry{\\alpha}{2}",
                         "\\indexentry{x!y!z}{3}", "\\indexentry{\\alpha\\alpha}{4}"};
  // The lines are numbered 10 to 13 and share one ReadingNotes, so equal notes add up across
  // calls. The record and scratch are reused as well.
  for (std::uint64_t i = 0; i < 4; ++i) ReadIdxEntry(lines[i], 10 + i, record, scratch, notes);
  const std::vector<ReadingNote> all = notes.All();
  // Stops the test here on a wrong size, because the lines below index all[0] and all[1].
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].What, "Third levels joined to the second");
  EXPECT_EQ(all[0].Count, 2u);
  EXPECT_EQ(all[0].FirstLine, 10u);
  EXPECT_EQ(all[1].What, "\\alpha kept as written");
  EXPECT_EQ(all[1].Count, 3u);
  EXPECT_EQ(all[1].FirstLine, 11u);
}

// A blank line is reported by a false result, not by a LineFailure, so a caller can skip it and
// read on.
TEST(IdxReading, BlankLinesHoldNoEntry) {
  IndexRecord record;
  std::string scratch;
  ReadingNotes notes;
  for (const char* line : {"", "   ", " \t "})
    EXPECT_FALSE(ReadIdxEntry(line, 1, record, scratch, notes)) << '"' << line << '"';
}

// Which error wins depends on how braces are matched. In {a\{b}{1}x the escaped brace does not
// count, so both groups close and the trailing x is what is refused. In {a"}{1} the quoted brace
// does not close the key, so {1} nests inside it and the key's own brace stays open. The last two
// rows differ as well: a lone \xE9 is broken UTF-8, while the euro sign is valid UTF-8 without a
// place in code page 437.
TEST(IdxReading, MalformedLinesAreRefused) {
  struct Case {
    std::string line;
    int code;
  } cases[] = {
      {"apple", kErrorNotAnIndexEntry},
      {"\\index{apple}{1}", kErrorNotAnIndexEntry},
      {"\\indexentry apple{1}", kErrorNotAnIndexEntry},
      {"\\indexentry{apple}{1} and more", kErrorNotAnIndexEntry},
      {"\\indexentry{apple}x{1}", kErrorNotAnIndexEntry},
      {"\\indexentry{apple", kErrorUnbalancedBraces},
      {"\\indexentry{a{b}{1}", kErrorUnbalancedBraces},
      {"\\indexentry{a\\{b}{1}x", kErrorNotAnIndexEntry},
      {"\\indexentry{a\"}{1}", kErrorUnbalancedBraces},
      {"\\indexentry{a}}{1}", kErrorUnbalancedBraces},
      {"\\indexentry{a}{1}}", kErrorUnbalancedBraces},
      {"\\indexentry{a}{1", kErrorUnbalancedBraces},
      {"\\indexentry{a}{{1}", kErrorUnbalancedBraces},
      {"\\indexentry{a}", kErrorMissingPage},
      {"\\indexentry{a}  ", kErrorMissingPage},
      {"\\indexentry{a}{}", kErrorMissingPage},
      {"\\indexentry{a}{ {} }", kErrorMissingPage},
      {"\\indexentry{}{1}", kErrorEmptyLevel},
      {"\\indexentry{ }{1}", kErrorEmptyLevel},
      {"\\indexentry{a!!b}{1}", kErrorEmptyLevel},
      {"\\indexentry{a!}{1}", kErrorEmptyLevel},
      {"\\indexentry{@a}{1}", kErrorEmptyLevel},
      {"\\indexentry{a@}{1}", kErrorEmptyLevel},
      {"\\indexentry{{}@a}{1}", kErrorEmptyLevel},
      {"\\indexentry{|see{b}}{1}", kErrorEmptyLevel},
      {"\\indexentry{a@b@c}{1}", kErrorTwoSortTexts},
      {"\\indexentry{caf\xE9}{1}", kErrorNotUtf8},
      {"\\indexentry{3 \xE2\x82\xAC}{1}", kErrorNotInCp437},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // New for each row, so nothing a refused line may have written reaches the next one.
    IndexRecord record;
    std::string scratch;
    ReadingNotes notes;
    try {
      ReadIdxEntry(c.line, 1, record, scratch, notes);
      // Reached when the line was accepted, even with a false result. It records the failure and
      // lets the remaining rows run.
      ADD_FAILURE() << "taken";
    } catch (const LineFailure& f) {
      EXPECT_EQ(f.code, c.code);
    }
  }
}

}  // namespace
}  // namespace vx
