// vellumax format IN.IND OUT [settings] [--to rtf|html|latex|docx|text]: the format run of option
// 9 without the screen, writing the print file or a styled file of the same entries.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/batch_support.h"
#include "batch/format_choices.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "files/line_parts.h"
#include "files/output_file.h"
#include "files/utf8_sink.h"
#include "files/work_file.h"
#include "format/print_file_writer.h"
#include "format/settings_rules.h"
#include "indexfile/file_header.h"
#include "locators/heading_order.h"
#include "messages/shown_text.h"
#include "styled/html_links.h"
#include "styled/styled_file.h"
#include "styled/styled_options.h"

namespace vx {
namespace {

// Each option is read as the answer to its field on the settings screen, in the screen's order:
// an option left out is Enter, which keeps the field's current value.

bool Given(const BatchArgs& a, const std::string& name) {
  return a.options.count(name) > 0;
}

// An option given for a field that the screen does not ask is a usage error.
void RefuseOption(const BatchArgs& a, const std::string& name, const std::string& why) {
  if (Given(a, name)) throw UsageError("--" + name + " " + why);
}

// The number an option holds, whatever its range.
int NumberValue(const BatchArgs& a, const std::string& name) {
  // The option must be present, since at() throws otherwise; callers ask Given first. Five digits
  // at most keep std::stoi within int, but 99999 is too large for int16_t, so callers check the
  // range before narrowing.
  const std::string& v = a.options.at(name);
  if (v.empty() || v.size() > 5 || v.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("--" + name + " wants a number, not '" + v + "'");
  return std::stoi(v);
}

// The answer of a number field that takes low..high.
std::int16_t NumberAnswer(const BatchArgs& a, const std::string& name, int low, int high,
                          std::int16_t current) {
  // The current value comes back without a range check, as Enter on the screen would leave it.
  if (!Given(a, name)) return current;
  const int n = NumberValue(a, name);
  if (n < low || n > high)
    throw UsageError("--" + name + " must lie in " + std::to_string(low) + "-" +
                     std::to_string(high));
  return static_cast<std::int16_t>(n);
}

// Shared by the forced and the asked case of AnswerPrefix, so both accept the same spellings.
const std::vector<std::pair<std::string, SubheadingPrefix>> kPrefixWords = {
    {"yes", SubheadingPrefix::kYes}, {"no", SubheadingPrefix::kNo}};

// Needs the turnover and the subheading style already settled in `s`, since IndentStep decides
// from them whether the field is skipped, fixed or open.
void AnswerIndent(const BatchArgs& a, FormatSettings& s) {
  switch (IndentStep(s)) {
    case SettingStep::kNotApplicable:
      RefuseOption(a, "indent", "has no meaning with --subheadings run-in");
      break;
    case SettingStep::kForced:
      // Giving the option is allowed here as long as it names the forced value; any other number
      // is refused rather than silently replaced.
      if (Given(a, "indent") && NumberValue(a, "indent") != kForcedIndent)
        throw UsageError("--indent must be " + std::to_string(kForcedIndent) +
                         " when the turnover is 1");
      // Stored even when the option is absent, so an indent left over from the defaults cannot
      // survive.
      s.SubheadingIndent = kForcedIndent;
      break;
    case SettingStep::kAsked:
      if (Given(a, "indent")) {
        const int indent = NumberValue(a, "indent");
        // IndentAnswerPossible alone decides; the rest only words the refusal. With a limit of 3,
        // a turnover that is asked and a current indent of 5, it reads "--indent must lie in 1-3
        // (not above the turnover) or be 5 (left unchanged)".
        if (!IndentAnswerPossible(s, indent)) {
          const int most = IndentLimit(s);
          std::string why = "--indent must lie in 1-" + std::to_string(most);
          if (TurnoverStep(s) == SettingStep::kAsked) why += " (not above the turnover)";
          if (s.SubheadingIndent > most)
            why += " or be " + std::to_string(s.SubheadingIndent) + " (left unchanged)";
          throw UsageError(why);
        }
        s.SubheadingIndent = static_cast<std::int16_t>(indent);
      }
      break;
  }
}

// Has to follow AnswerIndent, because the prefix is forced when the indent equals the turnover and
// both must be final by then.
void AnswerPrefix(const BatchArgs& a, FormatSettings& s) {
  switch (PrefixStep(s)) {
    case SettingStep::kNotApplicable:
      RefuseOption(a, "prefix", "has no meaning with --subheadings run-in");
      break;
    case SettingStep::kForced:
      // Passing the forced value as the current one makes a missing option count as agreement, so
      // only a contrary or unknown word throws.
      if (WordAnswer(a, "prefix", kPrefixWords, kForcedPrefix) != kForcedPrefix)
        throw UsageError("--prefix no is not possible when the indent equals the turnover");
      s.SubheadingPrefix = kForcedPrefix;
      break;
    case SettingStep::kAsked:
      s.SubheadingPrefix = WordAnswer(a, "prefix", kPrefixWords, s.SubheadingPrefix);
      break;
  }
}

}  // namespace

// The order of the steps matters: `s` starts from the defaults and each step function looks at
// what is already in it. Width comes before turnover, and turnover and subheading style come
// before indent and prefix. Moving a block would make a later question be judged on a default
// instead of the user's answer.
FormatSettings FormatSettingsFromOptions(const BatchArgs& a, int file_status) {
  FormatSettings s = DefaultFormatSettings();
  if (SeparationAsked(file_status)) {
    s.SubjectSeparation = WordAnswer<SubjectSeparation>(
        a, "separation",
        {{"lines", SubjectSeparation::kFourLines}, {"page", SubjectSeparation::kNewPage}},
        s.SubjectSeparation);
  } else {
    RefuseOption(a, "separation", "applies only to a Names/Subjects index");
  }

  if (Given(a, "chars")) {
    const int chars = NumberValue(a, "chars");
    // 0 is let through apart from the range and stored as kUnlimitedWidth, so the rest of the code
    // never meets a width of 0 from this option.
    if (chars != 0 && (chars < kMinCharsPerLine || chars > kMaxCharsPerLine))
      throw UsageError("--chars must be 0 (unlimited) or lie in " +
                       std::to_string(kMinCharsPerLine) + "-" + std::to_string(kMaxCharsPerLine));
    s.CharsPerLine = chars == 0 ? kUnlimitedWidth : static_cast<std::int16_t>(chars);
  }

  // Reads the width just stored: with --chars 0 there is no line to turn over, so the field keeps
  // its default and giving the option is an error.
  if (TurnoverStep(s) == SettingStep::kNotApplicable)
    RefuseOption(a, "turnover", "has no meaning with an unlimited width (--chars 0)");
  else
    s.LineTurnover = NumberAnswer(a, "turnover", 1, kMaxTurnover, s.LineTurnover);

  s.VerticalSpacing = WordAnswer<VerticalSpacing>(a, "spacing",
                                                  {{"single", VerticalSpacing::kSingle},
                                                   {"double", VerticalSpacing::kDouble},
                                                   {"triple", VerticalSpacing::kTriple}},
                                                  s.VerticalSpacing);
  s.InitialsStyle = WordAnswer<InitialsStyle>(
      a, "initials", {{"compact", InitialsStyle::kCompact}, {"separate", InitialsStyle::kSeparate}},
      s.InitialsStyle);
  s.DividerStyle = WordAnswer<DividerStyle>(
      a, "divider", {{"comma", DividerStyle::kComma}, {"blank", DividerStyle::kBlankspace}},
      s.DividerStyle);
  s.SubheadingStyle = WordAnswer<SubheadingStyle>(
      a, "subheadings",
      {{"aligned", SubheadingStyle::kAligned}, {"run-in", SubheadingStyle::kRunIn}},
      s.SubheadingStyle);

  AnswerIndent(a, s);
  AnswerPrefix(a, s);
  // Comes last, when all the fields hold their final answers.
  CommitSettings(s, file_status);
  return s;
}

namespace {

// The options that the option parser cannot take: --span, which may be given more than once, and
// the flags --letter-headings (a styled file's) and --join-consecutive. They are taken out of
// `args`.
struct StyledWords {
  std::vector<std::string> spans;
  bool letter_headings = false;
  bool join_consecutive = false;
};

StyledWords TakeStyledWords(std::vector<std::string>& args) {
  StyledWords words;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--letter-headings") {
      words.letter_headings = true;
    } else if (a == "--join-consecutive") {
      words.join_consecutive = true;
    } else if (a.rfind("--span=", 0) == 0) {
      words.spans.push_back(OptionValue("span", a.substr(7)));
    } else if (a == "--span") {
      words.spans.push_back(NextOptionValue(args, i, "span"));
    } else {
      rest.push_back(a);
    }
  }
  args.swap(rest);
  return words;
}

// The styled format the output asks for: --to, else the output's extension; nullopt for the
// print file.
std::optional<StyledFormat> OutputFormat(const BatchArgs& a, const std::string& out_path) {
  const auto to = a.options.find("to");
  if (to == a.options.end()) return StyledFormatForFileName(out_path);
  if (to->second == "text") return std::nullopt;
  if (auto format = StyledFormatNamed(to->second)) return format;
  throw UsageError("--to wants rtf|html|latex|docx|text, not '" + to->second + "'");
}

StyledOptions StyledOptionsFrom(const BatchArgs& a, const StyledWords& words, StyledFormat format,
                                const std::string& in_path) {
  StyledOptions options;
  options.Format = format;
  if (const auto titles = a.options.find("section-titles"); titles != a.options.end()) {
    if (!SetSectionTitles(options, titles->second))
      throw UsageError("--section-titles wants NAMES,SUBJECTS (or \"\" for none), not '" +
                       titles->second + "'");
  }
  if (const auto columns = a.options.find("columns"); columns != a.options.end()) {
    if (columns->second != "1" && columns->second != "2")
      throw UsageError("--columns wants 1|2, not '" + columns->second + "'");
    options.Columns = columns->second == "1" ? 1 : 2;
  }
  options.LetterHeadings = words.letter_headings;
  options.Title = TitleFromInputName(IsStreamName(in_path) ? kStandardStream : in_path);
  for (const std::string& span : words.spans) {
    if (!SetSpanStyle(options.Spans, span))
      throw UsageError("--span wants LETTER=italic|bold|underline|smallcaps|plain, not '" + span +
                       "'");
  }
  return options;
}

// The links of an HTML file, read from its input in two passes before the one that writes it,
// each reading the file in parts on threads of their own; none for standard input, which can be
// read only once.
std::optional<HtmlLinks> ReadHtmlLinks(const std::string& in_path, const FileHeader& header,
                                       const FormatSettings& settings, bool letters) {
  if (in_path == kStandardStream) return std::nullopt;
  std::optional<HtmlLinks> links;
  links.emplace(header, BuildFoldTable());
  auto parts = [&in_path]() {
    FileHeader again;
    ByteReader records = OpenRegularFile(in_path);
    RaiseHeaderError(ReadFileHeader(records, again), in_path);
    return ReadInLineParts(
        std::move(records), [&in_path] { return OpenRegularFile(in_path); },
        HtmlLinks::ReadingThreads(), HtmlLinks::kLeastPartBytes);
  };
  std::vector<ByteReader> targets = parts();
  links->ReadTargets(targets);
  std::vector<ByteReader> subjects = parts();
  links->ReadSubjects(subjects, letters, settings.InitialsStyle == InitialsStyle::kSeparate);
  return links;
}

}  // namespace

int RunFormatCommand(const std::vector<std::string>& args) {
  std::vector<std::string> words = args;
  const StyledWords styled_words = TakeStyledWords(words);
  std::vector<std::string> valued = {"chars",      "turnover",    "spacing",        "initials",
                                     "divider",    "subheadings", "indent",         "prefix",
                                     "separation", "to",          "section-titles", "columns"};
  valued.insert(valued.end(), kFormatChoiceOptions.begin(), kFormatChoiceOptions.end());
  BatchArgs a = ParseBatchArgs(words, valued);
  if (a.positional.size() != 2) throw UsageError("format wants IN.IND OUT.PRT");
  const std::string& in_path = a.positional[0];
  const std::string& out_path = a.positional[1];
  const std::optional<StyledFormat> styled = OutputFormat(a, out_path);
  if (styled) {
    RefuseOption(a, "chars",
                 "has no meaning for a styled file (its lines are broken where it is shown)");
  } else {
    if (!styled_words.spans.empty())
      throw UsageError("--span applies only to a styled file (--to rtf|html|latex|docx)");
    if (styled_words.letter_headings)
      throw UsageError(
          "--letter-headings applies only to a styled file (--to rtf|html|latex|docx)");
    for (const char* name : {"section-titles", "columns"})
      RefuseOption(a, name, "applies only to a styled file (--to rtf|html|latex|docx)");
  }
  FormatChoices choices =
      FormatChoicesFromOptions(a, styled_words.join_consecutive, styled.has_value());
  std::optional<StyledOptions> options;
  if (styled) options = StyledOptionsFrom(a, styled_words, *styled, in_path);
  // Settings are checked before any file is touched (the file's kind is checked again below).
  FormatSettingsFromOptions(a, kStatusSortedNamesSubjects);
  if (OutputIsInput(in_path, out_path)) throw Failure(201, out_path);

  ByteReader in = OpenHostFile(in_path);
  FileHeader header;
  RaiseHeaderError(ReadFileHeader(in, header), in_path);
  if (header.FileStatus > kStatusSortedNamesSubjects) throw Failure(212, in_path);
  FormatSettings settings = FormatSettingsFromOptions(a, header.FileStatus);
  // Chicago's targets go in the alphabetical order of the index's own sort rules.
  const HeadingOrder heading_order(header);
  choices.Locators.Order = &heading_order;

  AtomicOutput out(out_path);
  // A file is written behind the layout; a pipe or a device gets each buffer in step. (The merge
  // writes in step: its files are read ahead on two threads already, and a third costs it time.)
  if (!out.WritesDirectly()) out.Writer().WriteBehindFrom(kLayoutWrittenBehindFrom);
  ProgressBar bar("formatting", FileSize(in_path), !a.quiet);
  PrintFileCounts counts;
  std::optional<HtmlLinks> links;
  if (options && options->Format == StyledFormat::kHtml) {
    links = ReadHtmlLinks(in_path, header, settings, options->LetterHeadings);
    if (links) options->Links = &*links;
  }
  if (options) {
    options->Locators = choices.Locators;
    options->Dash = choices.Dash;
    if (!IsStreamName(in_path))
      options->ReopenInput = [&in_path] { return OpenRegularFile(in_path); };
  }
  if (options && options->Format == StyledFormat::kDocx && !out.Writer().CanOverwrite()) {
    // A zip archive goes back to complete each member's header, which a pipe or a device cannot:
    // it is made in a work file, then copied.
    const std::string directory = WorkDirectory(out_path);
    ByteWriter work(OpenWorkFile(directory), directory);
    counts.Records = WriteStyledFile(in, header, settings, *options, BuildFoldTable(), work, bar);
    work.Flush();
    CopyWorkFile(work.Descriptor(), out.Writer(), directory);
  } else if (options) {
    counts.Records =
        WriteStyledFile(in, header, settings, *options, BuildFoldTable(), out.Writer(), bar);
  } else {
    Utf8Sink utf8(out.Writer());
    ByteSink& sink = choices.Utf8 ? static_cast<ByteSink&>(utf8) : out.Writer();
    counts =
        WritePrintFileBody(in, settings, choices.Locators,
                           BreakStateForFileStatus(header.FileStatus), BuildFoldTable(), sink, bar);
  }
  out.Commit();
  bar.Finish();
  if (!a.quiet) {
    std::string width = settings.CharsPerLine == kUnlimitedWidth
                            ? std::string("Unlimited")
                            : std::to_string(settings.CharsPerLine);
    const std::string written =
        out_path == kStandardStream ? "Standard output" : "File " + ShownText(out_path);
    std::fprintf(stderr, "%s has been written: %lld record(s).\n", written.c_str(),
                 static_cast<long long>(counts.Records));
    if (counts.FlaggedLines > 0) {
      std::fprintf(stderr,
                   " %lld line(s) did not fit within the allotted line length of %s characters.\n"
                   " These records have been flagged with three sharps [###].\n",
                   static_cast<long long>(counts.FlaggedLines), width.c_str());
    }
  }
  return kExitDone;
}

}  // namespace vx
