// vellumax check IN.IND [--last-page N] [--max-locators N] [--json] [--quiet] [--fix OUT.IND
// [--ranges keyed|full|chicago]] [--stats [settings]]: the proofreading pass an index goes through
// before it goes to the publisher. Findings and counts go to standard output (to standard error
// when the repaired copy goes there); the exit status tells whether anything was found.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/batch_support.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "batch/shown_path.h"
#include "check/check_index.h"
#include "check/check_report.h"
#include "files/output_file.h"
#include "indexfile/file_header.h"

namespace vx {
namespace {

// Shares the value 1 with kExitRefused, but here it means findings. Failures return kExitUsage, so
// a script can tell a faulty index from an unreadable one.
constexpr int kExitFound = 1;

// `fallback` is returned without the range test, so it may lie outside low..high: --last-page
// takes 1 or more, and the 0 it falls back to can only mean that the option was not given.
long long CountOption(const BatchArgs& a, const std::string& name, long long low, long long high,
                      long long fallback) {
  auto it = a.options.find(name);
  if (it == a.options.end()) return fallback;
  const std::string& v = it->second;
  // Nine digits at most keep std::stoll from overflowing, and the digit test refuses signs and
  // blanks. Leading zeros count towards the nine.
  if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("--" + name + " wants a number, not '" + ShownPath(v) + "'");
  const long long n = std::stoll(v);
  if (n < low || n > high)
    throw UsageError("--" + name + " must lie in " + std::to_string(low) + "-" +
                     std::to_string(high));
  return n;
}

// Standard input as a reader, and its size when it is a regular file (0 otherwise).
ByteReader StandardInput(std::uint64_t& size) {
  // The reader gets a descriptor of its own, so STDIN_FILENO itself is not handed over.
  const int fd = dup(STDIN_FILENO);
  if (fd < 0) throw Failure(75, "-");
  struct stat sb {};
  // A pipe or a terminal has no size to measure progress against; the 0 turns the progress bar off
  // in RunCheckCommand.
  size = fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) ? static_cast<std::uint64_t>(sb.st_size) : 0;
  return ByteReader::FromDescriptor(fd, "-");
}

// The options of vellumax format that --stats takes for the print file it counts.
const std::vector<std::string> kFormatSettings = {"chars",    "turnover", "spacing",
                                                  "initials", "divider",  "subheadings",
                                                  "indent",   "prefix",   "separation"};

RangeStyle RangesOption(const BatchArgs& a, bool fixing) {
  const auto it = a.options.find("ranges");
  if (it == a.options.end()) return RangeStyle::kKeyed;
  // Only an option actually given is refused; without it the keyed style is returned whether or
  // not a copy is written.
  if (!fixing) throw UsageError("--ranges applies only with --fix");
  if (it->second == "keyed") return RangeStyle::kKeyed;
  if (it->second == "full") return RangeStyle::kFull;
  if (it->second == "chicago") return RangeStyle::kChicago;
  throw UsageError("--ranges wants keyed|full|chicago, not '" + ShownPath(it->second) + "'");
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
  bool json = false;
  bool stats = false;
  std::vector<std::string> rest;
  // The two flags are taken out first because ParseBatchArgs refuses any option that is not in
  // `valued`, and those in it must have a value.
  for (const std::string& a : args) {
    if (a == "--json")
      json = true;
    else if (a == "--stats")
      stats = true;
    else
      rest.push_back(a);
  }
  std::vector<std::string> valued = {"last-page", "max-locators", "fix", "ranges"};
  valued.insert(valued.end(), kFormatSettings.begin(), kFormatSettings.end());
  BatchArgs a = ParseBatchArgs(rest, valued);
  if (a.positional.size() != 1) throw UsageError("check wants IN.IND (or - for standard input)");
  CheckOptions options;
  options.LastPage = static_cast<double>(CountOption(a, "last-page", 1, 999999999, 0));
  options.MaxLocators = static_cast<std::size_t>(CountOption(a, "max-locators", 1, 32767, 6));
  const auto fix = a.options.find("fix");
  const bool fixing = fix != a.options.end();
  const RangeStyle ranges = RangesOption(a, fixing);
  for (const std::string& name : kFormatSettings)
    if (!stats && a.options.count(name))
      throw UsageError("--" + name + " applies only with --stats");
  // The settings are checked before any file is touched (the file's kind is checked again below).
  if (stats) FormatSettingsFromOptions(a, kStatusSortedNamesSubjects);

  const std::string& path = a.positional[0];
  const bool from_stdin = path == "-";
  const std::string shown = from_stdin ? std::string("(standard input)") : ShownPath(path);
  // The report goes where the repaired copy does not.
  std::FILE* const report = fixing && fix->second == kStandardStream ? stderr : stdout;
  auto print = [&](const std::string& text) { std::fwrite(text.data(), 1, text.size(), report); };
  try {
    // Tested before the output is opened. Thrown inside the try block, it is reported below and
    // ends in kExitUsage.
    if (fixing && OutputIsInput(path, fix->second)) throw Failure(201, fix->second);
    std::uint64_t size = 0;
    ByteReader in = from_stdin ? StandardInput(size) : OpenHostFile(path);
    if (!from_stdin) size = FileSize(path);
    HeaderLines header_lines;
    // This moves the reader past the header, so CheckIndexRecords goes on from the first record
    // with the same reader.
    const FileHeader header = ReadCheckedHeader(in, &header_lines);
    CheckExtras extras;
    extras.HeaderAsRead = &header_lines;
    IndexStats figures;
    if (stats) {
      extras.Stats = &figures;
      // Answered again with the file's real status: --separation passed the first test, made for a
      // Names/Subjects index, but is a UsageError here for other kinds.
      extras.StatsSettings = FormatSettingsFromOptions(a, header.FileStatus);
    }
    std::optional<AtomicOutput> repaired;
    if (fixing) {
      // Opened only once the header and the settings have been accepted, so a refusal of either
      // starts no output.
      repaired.emplace(fix->second);
      extras.Repaired = &repaired->Writer();
      extras.Ranges = ranges;
    }
    ProgressBar bar("checking", size, !a.quiet && size > 0);
    const CheckCounts counts = CheckIndexRecords(
        in, header, options,
        [&](const Finding& f) {
          // --quiet drops the single findings only; the counts are still printed and the exit
          // status still tells of them.
          if (a.quiet) return;
          // Runs at every finding and once more after the pass, so Finish has to bear repeated
          // calls, and Update calls after it.
          bar.Finish();
          print(json ? FindingJson(f) : FindingLine(f));
        },
        [&] { bar.Update(in.Offset()); }, extras);
    // Committed before the counts are printed: if this throws, no totals appear for a copy that
    // was not completed.
    if (repaired) repaired->Commit();
    bar.Finish();
    if (json) {
      print(CountsJson(counts, stats ? &figures : nullptr));
    } else {
      print(CountsText(counts, shown));
      if (stats) print(StatsText(figures));
    }
    // Writes are buffered and `print` ignores their result, so a full disk may show only here. The
    // status is then 2 even when nothing was found.
    if (std::fflush(report) != 0 || std::ferror(report)) {
      PrintError("the report could not be written to standard output");
      return kExitUsage;
    }
    return counts.Total() > 0 ? kExitFound : kExitDone;
  } catch (const UnreadableRecord& e) {
    Failure f = e.failure;
    f.path = shown;
    PrintError(FailureText(f) + "\n  at line " + std::to_string(e.line));
  } catch (const Failure& e) {
    Failure f = e;
    // Only the input's name is replaced, "-" becoming "(standard input)"; a failure of another
    // file keeps its own path.
    if (f.path == path) f.path = shown;
    PrintError(FailureText(f));
  } catch (const UsageError&) {
    // UsageError is a std::runtime_error, so without this earlier clause the next one would print
    // it here instead of passing it to the caller.
    throw;
  } catch (const std::exception& e) {
    PrintError(e.what());
  }
  // Findings printed before the failure are still delivered, though the status is 2 and no totals
  // follow.
  std::fflush(report);
  return kExitUsage;
}

}  // namespace vx
