// vellumax format IN.IND OUT.PRT [settings]: the format run of option 9 without the screen.
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/batch_support.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "files/output_file.h"
#include "format/print_file_writer.h"
#include "indexfile/file_header.h"
#include "messages/shown_text.h"

namespace vx {
namespace {

int NumberOption(const BatchArgs& a, const std::string& name, int low, int high, int fallback) {
  auto it = a.options.find(name);
  if (it == a.options.end()) return fallback;
  const std::string& v = it->second;
  if (v.empty() || v.size() > 5 || v.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("--" + name + " wants a number, not '" + v + "'");
  int n = std::stoi(v);
  if (n < low || n > high)
    throw UsageError("--" + name + " must lie in " + std::to_string(low) + "-" +
                     std::to_string(high));
  return n;
}

int WordOption(const BatchArgs& a, const std::string& name,
               const std::vector<std::pair<std::string, int>>& words, int fallback) {
  auto it = a.options.find(name);
  if (it == a.options.end()) return fallback;
  std::string allowed;
  for (const auto& [word, value] : words) {
    if (it->second == word) return value;
    allowed += (allowed.empty() ? "" : "|") + word;
  }
  throw UsageError("--" + name + " wants " + allowed + ", not '" + it->second + "'");
}

}  // namespace

FormatSettings FormatSettingsFromOptions(const BatchArgs& a, int file_status) {
  FormatSettings s = DefaultFormatSettings();
  int chars = NumberOption(a, "chars", 0, 72, s.CharsPerLine);
  if (chars != 0 && chars < 30) throw UsageError("--chars must be 0 (unlimited) or lie in 30-72");
  s.CharsPerLine = static_cast<std::int16_t>(chars == 0 ? kUnlimitedWidth : chars);
  const bool unlimited = s.CharsPerLine == kUnlimitedWidth;
  if (unlimited && a.options.count("turnover"))
    throw UsageError("--turnover has no meaning with an unlimited width (--chars 0)");
  s.LineTurnover = static_cast<std::int16_t>(NumberOption(a, "turnover", 1, 8, s.LineTurnover));
  s.VerticalSpacing = static_cast<std::int16_t>(
      WordOption(a, "spacing", {{"single", 1}, {"double", 2}, {"triple", 3}}, s.VerticalSpacing));
  s.InitialsStyle = static_cast<std::int16_t>(
      WordOption(a, "initials", {{"compact", 2}, {"separate", 1}}, s.InitialsStyle));
  s.DividerStyle = static_cast<std::int16_t>(
      WordOption(a, "divider", {{"comma", 1}, {"blank", 2}}, s.DividerStyle));
  s.SubheadingStyle = static_cast<std::int16_t>(
      WordOption(a, "subheadings", {{"aligned", 0}, {"run-in", 1}}, s.SubheadingStyle));
  if (s.SubheadingStyle == 1) {
    if (a.options.count("indent") || a.options.count("prefix"))
      throw UsageError("--indent and --prefix have no meaning with --subheadings run-in");
  } else {
    // The indent may not exceed the turnover (8 with an unlimited width); without --indent the
    // default 4 is brought down to the turnover.
    const int most = unlimited ? 8 : s.LineTurnover;
    s.SubheadingIndent = static_cast<std::int16_t>(
        NumberOption(a, "indent", 1, most, std::min<int>(s.SubheadingIndent, most)));
    const bool forced = !unlimited && s.SubheadingIndent == s.LineTurnover;
    s.SubheadingPrefix = static_cast<std::int16_t>(
        WordOption(a, "prefix", {{"yes", 1}, {"no", 0}}, forced ? 1 : s.SubheadingPrefix));
    if (forced && s.SubheadingPrefix == 0)
      throw UsageError("--prefix no is not possible when the indent equals the turnover");
  }
  if (file_status == kStatusSortedMerged) {
    if (a.options.count("separation"))
      throw UsageError("--separation applies only to a Names/Subjects index");
    s.SubjectSeparation = 1;
  } else {
    s.SubjectSeparation = static_cast<std::int16_t>(
        WordOption(a, "separation", {{"lines", 1}, {"page", 2}}, s.SubjectSeparation));
  }
  return s;
}

int RunFormatCommand(const std::vector<std::string>& args) {
  BatchArgs a = ParseBatchArgs(args, {"chars", "turnover", "spacing", "initials", "divider",
                                      "subheadings", "indent", "prefix", "separation"});
  if (a.positional.size() != 2) throw UsageError("format wants IN.IND OUT.PRT");
  const std::string& in_path = a.positional[0];
  const std::string& out_path = a.positional[1];
  // Settings are checked before any file is touched (the file's kind is checked again below).
  FormatSettingsFromOptions(a, kStatusSortedNamesSubjects);
  if (OutputIsInput(in_path, out_path)) throw Failure(201, out_path);

  ByteReader in = OpenHostFile(in_path);
  FileHeader header;
  RaiseHeaderError(ReadFileHeader(in, header), in_path);
  if (header.FileStatus > kStatusSortedNamesSubjects) throw Failure(212, in_path);
  FormatSettings settings = FormatSettingsFromOptions(a, header.FileStatus);

  AtomicOutput out(out_path);
  ProgressBar bar("formatting", FileSize(in_path), !a.quiet);
  PrintFileCounts counts =
      WritePrintFileBody(in, settings, BreakStateForFileStatus(header.FileStatus), BuildFoldTable(),
                         out.Writer(), [&](std::int64_t) { bar.Update(in.Offset()); });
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
