/*
 * Runs one batch command from the command line and turns its outcome into an exit status. The
 * caller asks IsBatchCommand about the first word and, on a match, passes the whole argument list
 * to RunBatchCommand. That function answers a help request itself, or else hands the remaining
 * words to the command's own function and translates the exceptions that come out of it into a
 * message and a status. BatchUsageText serves both this help request and the program's general
 * --help.
 */
#include "batch/batch_command.h"

#include <cstdio>
#include <exception>

#include "batch/batch_commands.h"
#include "batch/batch_signals.h"
#include "batch/batch_support.h"
#include "messages/shown_text.h"

namespace vx {

// The match is exact and case-sensitive, and the caller tests only the first argument. So "Sort",
// or a command that follows an option such as --drive, is not taken as a batch command and goes to
// the parser of the screen program instead.
bool IsBatchCommand(const std::string& word) {
  if (word == "check") return true;  // the proofreading pass
  if (word == "split") return true;  // option 10 without the screen
  if (word == "sort") return true;   // the sort of any index file
  // A name added here also needs its own line in RunBatchCommand, where a name that matches no
  // test is run as print.
  return word == "format" || word == "merge" || word == "convert" || word == "print";
}

// Expects a list whose first word IsBatchCommand has accepted. The command's own return value is
// passed on unchanged, so a command can report statuses of its own; the handlers below decide the
// status only when an exception leaves the command.
int RunBatchCommand(const std::vector<std::string>& args) {
  // With an empty list, at() throws here, ahead of the try block, so the exception would reach the
  // caller.
  const std::string& name = args.at(0);
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // The whole list is searched before anything runs, so "sort a.IND b.IND --help" prints the help
  // and sorts nothing. The position does not matter: a --help or -h meant as the value of an
  // option or as a file name is taken as a help request too.
  for (const std::string& a : rest) {
    if (a == "--help" || a == "-h") {
      std::fputs(BatchUsageText().c_str(), stdout);
      return kExitDone;
    }
  }
  // Called once before the dispatch, so that it is in place whichever command runs and before that
  // command can create an output. A help request has already returned by then.
  RemoveTemporaryOutputsOnSignals();
  try {
    if (name == "check") return RunCheckCommand(rest);
    if (name == "split") return RunSplitCommand(rest);
    if (name == "sort") return RunSortCommand(rest);
    if (name == "format") return RunFormatCommand(rest);
    if (name == "merge") return RunMergeCommand(rest);
    if (name == "convert") return RunConvertCommand(rest);
    // Print has no test of its own: it is what remains of the names IsBatchCommand accepts once
    // the six above are ruled out.
    return RunPrintCommand(rest);
  } catch (const UsageError& e) {
    // The words quoted back may hold anything a user typed.
    PrintError(ShownText(e.what()) + "\nTry 'vellumax --help'.");
    // Kept apart from the status of the two handlers below, so that a script can tell a wrongly
    // typed command from data or a file that failed.
    return kExitUsage;
  } catch (const Failure& f) {
    PrintError(FailureText(f));
    return kExitRefused;
  } catch (const std::exception& e) {
    // Handlers are tried in order, so this general one has to stay last, or it would also take
    // exceptions derived from std::exception that have a handler above. It covers what the
    // standard library throws, such as std::bad_alloc, and gives it the same status as a failure.
    PrintError(ShownText(e.what()));
    return kExitRefused;
  }
}

// The text is one string built from adjacent literals, which is why comments can stand between the
// pieces. It ends with a line break, and the general --help prints it after UsageText with a blank
// line between. Options, defaults and exit statuses are spelled out here by hand, so a change to a
// command's options has to be repeated in this text.
std::string BatchUsageText() {
  return "Commands (no screen; host paths, - for standard input or output; the output replaces\n"
         "its target only when complete, through links, keeping the mode; /dev/stdout,\n"
         "/dev/stderr, /dev/fd/N and /proc/self/fd/N are written through as -, appended where\n"
         "opened to append, and /dev/stdin is read as -):\n"
         "  vellumax format IN.IND OUT.PRT [--chars N] [--turnover N]\n"
         "        [--spacing single|double|triple] [--initials compact|separate]\n"
         "        [--divider comma|blank] [--subheadings aligned|run-in] [--indent N]\n"
         "        [--prefix yes|no] [--separation lines|page] [--quiet]\n"
         "        [--to rtf|html|latex|docx|text] [--span LETTER=STYLE]... [--letter-headings]\n"
         "        [--section-titles NAMES,SUBJECTS] [--columns 1|2]\n"
         "        [--ranges keyed|full|chicago] [--join-consecutive] [--front-matter first|keyed]\n"
         "        [--cross-refs keyed|chicago] [--house keyed|chicago] [--encoding cp437|utf-8]\n"
         "      lays a sorted index out into a print file (--chars 0: unlimited width);\n"
         "      each setting answers its field of the settings screen, one left out is Enter;\n"
         "      --to (else OUT's extension .rtf, .html/.htm, .tex, .docx) writes a styled file\n"
         "      of the same entries instead, spans as STYLE italic|bold|underline|smallcaps|plain\n"
         "      (i italic, b bold, u underline, s small caps, others plain unless given), an\n"
         "      en dash in each range and See and See also in italics, the parts of a\n"
         "      Names/Subjects index titled (\"Names,Subjects\" unless given, \"\" for none),\n"
         "      the index in 2 columns unless given (RTF, DOCX, the HTML on paper); --to latex\n"
         "      writes the theindex environment that \\printindex reads (BOOK.ind);\n"
         "      --ranges full (23-29) or chicago (101-8, 321-28), --join-consecutive (23-25 for\n"
         "      23, 24, 25), --front-matter first (ix, x, 3) and --cross-refs chicago (a period\n"
         "      before See, targets in order, See also after the subheadings) change what\n"
         "      entries say, --house chicago all of them, --house keyed the print file's text\n"
         "      (hyphens too); --encoding utf-8 writes the print file in UTF-8\n"
         "  vellumax merge IN1.IND IN2.IND OUT.IND [--quiet]\n"
         "      merges two sorted index files into one\n"
         "  vellumax convert OLD.IND NEW.IND [--ignore FILE] [--quiet]\n"
         "      converts an index file of the old layout\n"
         "  vellumax print FILE.PRT [--printer WHERE] [--quiet]\n"
         "      prints a print file, 54 lines to a page (never into itself; a file printer\n"
         "      that fills its disk is cut back to what it held)\n"
         // Option 10 without the screen.
         "  vellumax split IN.IND|- OUTDIR [--records N | --letters LETTERS] [--name NAME]\n"
         "        [--quiet]\n"
         "      cuts a sorted index file into parts OUTDIR/NAME01.IND ... that merge back\n"
         "      (at most N records a part, 5000 unless given, or a new part at each letter);\n"
         "      all parts are written or none, and the table of parts goes to standard output;\n"
         "      an OUTDIR that is not there is made when its parent is\n"
         // The sort of any index file.
         "  vellumax sort IN.IND OUT.IND [--kind merged|names-subjects] [--by letter|word]\n"
         "        [--mac float|sink] [--beta greek|german] [--ignore WORDS] [--memory SIZE]\n"
         "        [--from tsv [--encoding utf-8|cp437] | --from idx] [--quiet]\n"
         "      sorts an index file of any status and size (or entries one a line, subject\n"
         "      TAB subheading TAB citations, or the \\indexentry lines of a LaTeX document's\n"
         "      .idx file) into a sorted one, combining repeated entries\n"
         "Exit status: 0 done, 1 the data was refused or a file failed, 2 a usage error.\n"
         // The proofreading pass, with its own exit status.
         "The proofreading pass (exit status: 0 nothing found, 1 something found, 2 a usage\n"
         "error or an unreadable file):\n"
         "  vellumax check IN.IND|- [--last-page N] [--max-locators N] [--json] [--quiet]\n"
         "        [--fix OUT.IND|- [--ranges keyed|full|chicago]] [--stats [settings]]\n"
         "      reports cross references that point nowhere, to their own entry, to a\n"
         "      heading that is only a See, or out of order; problem cases left to settle;\n"
         "      long strings of page numbers, pages past the end, consecutive pages that\n"
         "      could be a range, citations given twice or inside a range, ranges that do\n"
         "      not rise or are keyed in more than one way; empty and likely duplicate\n"
         "      subjects and subheadings; and records out of order\n"
         "      --fix writes a copy with only the mechanical repairs (pages joined, repeats\n"
         "      and pages inside ranges left out, See also targets in order, ranges in the\n"
         "      style of --ranges, keyed unless given), each reported on its line\n"
         "      --stats adds the figures of the index and the lines and pages of its print\n"
         "      file at the settings of the format options given (as for vellumax format)\n";
}

}  // namespace vx
