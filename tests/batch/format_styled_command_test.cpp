// vellumax format writing a styled file: --to or the output's extension chooses the format, the
// settings apply as far as they mean something to a styled file, --span and --letter-headings
// only to one, and the file is written as every output is (complete or not at all, "-" for
// standard output with --to).
#include <gtest/gtest.h>
#include <sched.h>

#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "index_generator.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

// The first line of a print file of 65 characters a line.
const char* const kPrintTitle = "                                   INDEX\r\n";

// Keeps one index whose header asks for names and subjects apart, and builds the command lines
// over it. The directory is new for each test, so an output seen in one cannot come from another.
class FormatStyledCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first three records come out under Names and apprentices under Subjects. The i<...>i
    // around Pharos is the marked span that --span restyles, and the one subheading, diaries of,
    // shows what --indent and --subheadings do.
    dir.Write("BOOK.IND", Header("Sorted", "Names/Subjects") +
                              "\"Abernethy, Clara\",\"diaries of\",\"31\"\r\n"
                              "\"Bell, Andrew\",\"\",\"50\"\r\n"
                              "\"i<Pharos>i (tender)\",\"\",\"44\"\r\n"
                              "\"apprentices\",\"\",\"See also keepers\"\r\n");
  }
  std::vector<std::string> Args(const std::string& out, std::vector<std::string> options = {}) {
    // The output is passed on as given, so that "-" reaches the command unchanged; callers put
    // file names through dir.At first. The options come last, which leaves a bare --span without a
    // value behind it.
    std::vector<std::string> args = {"format", dir.At("BOOK.IND"), out};
    args.insert(args.end(), options.begin(), options.end());
    return args;
  }
  TempDir dir;
};

TEST_F(FormatStyledCommandTest, TheFormatIsToOrTheExtension) {
  // The extension counts in either case, and --to wins over it: OUT2.rtf with --to latex holds
  // LaTeX. A name without an extension works too when --to is given, either as two words or joined
  // by an equals sign. A DOCX is a zip archive, hence the PK signature.
  const struct {
    const char* name;
    std::vector<std::string> options;
    const char* begins;
  } cases[] = {
      {"OUT.rtf", {}, "{\\rtf1"},
      {"OUT.RTF", {}, "{\\rtf1"},
      {"out.html", {}, "<!DOCTYPE html>"},
      {"OUT.HTM", {}, "<!DOCTYPE html>"},
      {"book.tex", {}, "% An index for \\input"},
      {"BOOK.PRT", {}, kPrintTitle},
      {"notes.txt", {}, kPrintTitle},
      {"notes.txt", {"--to", "html"}, "<!DOCTYPE html>"},
      {"OUT2.rtf", {"--to", "latex"}, "% An index for \\input"},
      {"OUT3.html", {"--to", "text"}, kPrintTitle},
      {"OUT4", {"--to=rtf"}, "{\\rtf1"},
      {"OUT.docx", {}, "PK\x03\x04"},
      {"OUT.DOCX", {}, "PK\x03\x04"},
      {"OUT5", {"--to", "docx"}, "PK\x03\x04"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCommand(Args(dir.At(c.name), c.options));
    EXPECT_EQ(o.status, 0) << c.name << "\n" << o.err;
    EXPECT_TRUE(dir.Read(c.name).starts_with(c.begins)) << c.name << "\n" << dir.Read(c.name);
    // These runs leave out --quiet because the report on standard error, with its count of the
    // four records, is checked as well.
    EXPECT_NE(o.err.find("has been written: 4 record(s).\n"), std::string::npos) << o.err;
  }
  // The title is the input's name.
  EXPECT_NE(dir.Read("out.html").find("<title>BOOK</title>"), std::string::npos);
  EXPECT_NE(dir.Read("OUT.rtf").find("{\\info{\\title BOOK}}"), std::string::npos);
}

TEST_F(FormatStyledCommandTest, TheSettingsSpansAndHeadingsApply) {
  Outcome o = RunCommand(Args(dir.At("A.rtf"), {"--turnover", "3", "--indent", "2", "--spacing",
                                                "double", "--separation", "page"}));
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string rtf = dir.Read("A.rtf");
  // One character of the settings is 120 twips here. Turnover 3 gives the left indent 360, and the
  // subject's first line goes back the whole 360 to the margin; a subheading with indent 2 starts
  // at 240, so its first line goes back only 120.
  EXPECT_NE(rtf.find("{\\s1\\li360\\fi-360\\sa240"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\s2\\li360\\fi-120\\sa240"), std::string::npos) << rtf;
  // With --separation page, the break belongs to the title paragraph of the second part, so the
  // title moves to the new page together with its entries.
  EXPECT_NE(rtf.find("\\pagebb Subjects\\par\n\\pard\\plain\\s1"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" apprentices. {\\i See also} keepers\\par"), std::string::npos) << rtf;

  // In --span=x=underline only the first equals sign after the option's name separates the value,
  // which is x=underline. No record uses x, so that span need only be accepted.
  o = RunCommand(Args(dir.At("B.html"), {"--span", "i=bold", "--span=x=underline",
                                         "--letter-headings", "--subheadings", "run-in"}));
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string html = dir.Read("B.html");
  EXPECT_NE(html.find("<li class=\"whole\"><b>Pharos</b> (tender), 44</li>"), std::string::npos)
      << html;
  // Pharos is filed under P, so the span's code does not count as its first letter. Run-in puts
  // diaries of on the line of its subject, after a semicolon.
  EXPECT_NE(html.find("<h1 class=\"part\">Names</h1>\n<p class=\"letters\"><a href=\"#letter-A\">A"
                      "</a> <a href=\"#letter-B\">B</a> <a href=\"#letter-P\">P</a></p>\n<h2 "
                      "id=\"letter-A\">A</h2>\n<ul "
                      "class=\"index\">\n<li class=\"whole\">Abernethy, Clara; diaries of, 31"),
            std::string::npos)
      << html;
  // Each alphabet has its line of letter links, under its title.
  EXPECT_NE(html.find("<div class=\"gap\"></div>\n<h1 class=\"part\">Subjects</h1>\n<p "
                      "class=\"letters\"><a href=\"#letter-A-2\">A</a></p>\n<h2 "
                      "id=\"letter-A-2\">A</h2>"),
            std::string::npos)
      << html;

  // To standard output, --to says which.
  const ProcessOutcome p =
      RunProgram({"format", dir.At("BOOK.IND"), "-", "--to", "latex", "--quiet"});
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  // Without --span the letter i means italic, hence textit here where the HTML above has bold.
  EXPECT_NE(p.out.find("\\item \\textit{Pharos} (tender), 44\n"), std::string::npos) << p.out;
  EXPECT_EQ(p.err, "");
}

TEST_F(FormatStyledCommandTest, WhatHasNoMeaningIsAUsageError) {
  // Some cases turn on which rule speaks first: --chars 0 is refused for having no meaning, not
  // for its value, and "-" without --to means the print file, so --letter-headings is refused
  // there. OUT.tex with --to text is a print file as well, whatever its extension.
  const struct {
    std::string out;
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {"OUT.rtf", {"--chars", "40"}, "--chars has no meaning for a styled file"},
      {"OUT.html", {"--chars", "0"}, "--chars has no meaning for a styled file"},
      {"OUT.PRT", {"--span", "i=bold"}, "--span applies only to a styled file"},
      {"-", {"--letter-headings"}, "--letter-headings applies only to a styled file"},
      {"OUT.tex", {"--to", "text", "--letter-headings"}, "--letter-headings applies only"},
      {"OUT.rtf", {"--to", "pdf"}, "--to wants rtf|html|latex|docx|text, not 'pdf'"},
      {"OUT.rtf", {"--columns", "3"}, "--columns wants 1|2, not '3'"},
      {"OUT.rtf", {"--section-titles", "a,b,c"}, "--section-titles wants NAMES,SUBJECTS"},
      {"OUT.rtf", {"--section-titles", "Names"}, "--section-titles wants NAMES,SUBJECTS"},
      {"OUT.PRT", {"--columns", "1"}, "--columns applies only to a styled file"},
      {"OUT.PRT", {"--section-titles", ""}, "--section-titles applies only to a styled file"},
      {"OUT.rtf",
       {"--span", "i=bolder"},
       "--span wants LETTER=italic|bold|underline|smallcaps|plain"},
      {"OUT.rtf", {"--span", "=bold"}, "--span wants LETTER="},
      {"OUT.rtf", {"--span"}, "--span needs a value"},
      {"OUT.rtf", {"--to", "rtf", "--to", "html"}, "--to given twice"},
      // The settings' own rules hold as for the print file.
      {"OUT.rtf", {"--turnover", "3", "--indent", "5"}, "--indent must lie in 1-3"},
      {"OUT.rtf", {"--subheadings", "run-in", "--prefix", "yes"}, "--prefix has no meaning"},
  };
  for (const auto& c : cases) {
    const std::string out = c.out == "-" ? c.out : dir.At(c.out);
    const Outcome o = RunCommand(Args(out, c.options));
    EXPECT_EQ(o.status, 2) << c.message << "\n" << o.err;
    EXPECT_NE(o.err.find(std::string("vellumax: ") + c.message), std::string::npos) << o.err;
    // Standard output leaves no file to look for; every other refused run must not have created
    // its output.
    if (c.out != "-") {
      EXPECT_EQ(dir.Read(c.out), "<missing>") << c.message;
    }
  }
}

TEST_F(FormatStyledCommandTest, SectionTitlesAndColumnsApply) {
  // The value holds two titles with one comma between them, and either may be empty: ",Topics"
  // drops the title of the names and renames that of the subjects. A wholly empty value drops
  // both. Two columns are the default, and with one column no \cols is written at all.
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> present, absent;
  } cases[] = {
      {{}, {" Names\\par", " Subjects\\par", "\\sect\\sectd\\sbknone\\cols2\\colsx720"}, {}},
      {{"--section-titles", "Personen,Sachen"}, {" Personen\\par", " Sachen\\par"}, {"Names"}},
      {{"--section-titles", ",Topics"}, {" Topics\\par"}, {"Names", "Subjects"}},
      {{"--section-titles", ""}, {}, {"Names", "Subjects"}},
      {{"--columns", "1"}, {" Names\\par"}, {"\\cols"}},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCommand(Args(dir.At("T.rtf"), c.options));
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string rtf = dir.Read("T.rtf");
    // Each run replaces T.rtf, so the absent texts are sought in this case's output alone.
    for (const std::string& text : c.present) EXPECT_NE(rtf.find(text), std::string::npos) << text;
    for (const std::string& text : c.absent) EXPECT_EQ(rtf.find(text), std::string::npos) << text;
  }
}

// A DOCX completes each member's header after its data: to a pipe it is made in a work file
// first, and the pipe gets the same bytes as a file does.
TEST_F(FormatStyledCommandTest, ADocxToAPipeIsTheDocxOfAFile) {
  const Outcome o = RunCommand(Args(dir.At("OUT.docx"), {"--quiet"}));
  ASSERT_EQ(o.status, 0) << o.err;
  const ProcessOutcome p =
      RunProgram({"format", dir.At("BOOK.IND"), "-", "--to", "docx", "--quiet"});
  EXPECT_EQ(p.ExitCode(), 0) << p.err;
  // Guards the comparison below, which two empty outputs would pass.
  EXPECT_GT(p.out.size(), 1000u);
  // The two files come from separate runs, so nothing in a DOCX may depend on the time or on where
  // it is written. Comparing inside EXPECT_TRUE keeps a failure from printing the binary data.
  EXPECT_TRUE(p.out == dir.Read("OUT.docx"));
}

// A file of some megabytes is laid out in parts on several threads at once, where the program
// may run on the processors: the bytes are those of the one layout it does on a single processor.
TEST_F(FormatStyledCommandTest, AFileLaidOutInPartsIsTheFileOfOneLayout) {
  bench::GeneratorOptions options;
  options.records = 40000;
  options.faults = true;
  options.parameters.SortKind = 2;
  bench::WriteSortedIndex(dir.At("BIG.IND"), options);
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the first processor this process is allowed to use; a fixed number such as 0 could lie
  // outside the allowed set, and setting the affinity would then fail.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  for (const char* to : {"rtf", "html", "latex"}) {
    SCOPED_TRACE(to);
    const auto format = [&](const std::string& out, const cpu_set_t& cpus) {
      // Threads started afterwards inherit this mask, so it must be set before the command runs.
      // It is put back right after, before the status is checked, or the later runs and tests
      // would stay on one processor.
      EXPECT_EQ(sched_setaffinity(0, sizeof cpus, &cpus), 0);
      const Outcome o = RunCommand({"format", dir.At("BIG.IND"), dir.At(out), "--to", to, "--house",
                                    "chicago", "--letter-headings", "--quiet"});
      EXPECT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
      EXPECT_EQ(o.status, 0) << o.err;
      return dir.Read(out);
    };
    const std::string alone = format("ALONE.OUT", one);
    const std::string parts = format("PARTS.OUT", all);
    // Shows that the index is large enough for the layout in parts to be worth testing.
    EXPECT_GT(alone.size(), 1000000u);
    EXPECT_TRUE(parts == alone);
  }
}

TEST_F(FormatStyledCommandTest, AFailedRunLeavesTheOldFile) {
  dir.Write("OLD.html", "an older page\n");
  // The last record lacks its closing quote, so the fault is met only after a good record has been
  // read. The status is 1, for a failed run, not the 2 of a usage error.
  dir.Write("BAD.IND", Header() + "\"apple\",\"\",\"1\"\r\n\"pear\",\"\",\"2\r\n");
  const Outcome o = RunCommand({"format", dir.At("BAD.IND"), dir.At("OLD.html")});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(dir.Read("OLD.html"), "an older page\n");
  // A DOCX too: the failure reaches the command through the zip library.
  dir.Write("OLD.docx", "an older document\n");
  const Outcome d = RunCommand({"format", dir.At("BAD.IND"), dir.At("OLD.docx")});
  EXPECT_EQ(d.status, 1) << d.err;
  EXPECT_EQ(dir.Read("OLD.docx"), "an older document\n");
}

}  // namespace
}  // namespace vx::test
