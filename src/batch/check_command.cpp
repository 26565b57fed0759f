// vellumax check IN.IND [--last-page N] [--max-locators N] [--json] [--quiet]: the proofreading
// pass an index goes through before it goes to the publisher. Findings and counts go to standard
// output; the exit status tells whether anything was found.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/batch_support.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "batch/shown_path.h"
#include "check/check_index.h"
#include "check/check_report.h"

namespace vx {
namespace {

// Has the same value as kExitRefused but another meaning: for this command 1 says that something
// was found, and an unreadable file gives 2.
constexpr int kExitFound = 1;

// The fallback is returned without a range check, so it can lie outside low..high: --last-page
// falls back to 0, a value the user cannot give because its lowest is 1.
long long CountOption(const BatchArgs& a, const std::string& name, long long low, long long high,
                      long long fallback) {
  auto it = a.options.find(name);
  if (it == a.options.end()) return fallback;
  const std::string& v = it->second;
  // Nine digits at most keep std::stoll from overflowing; a sign or a blank is refused too.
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
  // The reader gets a duplicate, so the process's own standard input stays open whatever happens
  // to the reader's descriptor.
  const int fd = dup(STDIN_FILENO);
  if (fd < 0) throw Failure(75, "-");
  struct stat sb {};
  // A pipe has no known size and gives 0, which turns the progress bar off in RunCheckCommand.
  size = fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) ? static_cast<std::uint64_t>(sb.st_size) : 0;
  return ByteReader::FromDescriptor(fd, "-");
}

void Print(const std::string& text) {
  // A failed write is not noticed here; the stream keeps its error flag, which is tested once
  // after the counts.
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
  bool json = false;
  std::vector<std::string> rest;
  for (const std::string& a : args) {
    // Taken out beforehand because ParseBatchArgs expects a value after each option except
    // --quiet.
    if (a == "--json")
      json = true;
    else
      rest.push_back(a);
  }
  BatchArgs a = ParseBatchArgs(rest, {"last-page", "max-locators"});
  if (a.positional.size() != 1) throw UsageError("check wants IN.IND (or - for standard input)");
  CheckOptions options;
  options.LastPage = static_cast<double>(CountOption(a, "last-page", 1, 999999999, 0));
  options.MaxLocators = static_cast<std::size_t>(CountOption(a, "max-locators", 1, 32767, 6));

  const std::string& path = a.positional[0];
  const bool from_stdin = path == "-";
  const std::string shown = from_stdin ? std::string("(standard input)") : ShownPath(path);
  try {
    std::uint64_t size = 0;
    ByteReader in = from_stdin ? StandardInput(size) : OpenHostFile(path);
    if (!from_stdin) size = FileSize(path);
    ProgressBar bar("checking", size, !a.quiet && size > 0);
    const CheckCounts counts = CheckIndexFile(
        in, options,
        [&](const Finding& f) {
          // Quiet drops the single findings, but they are still counted, so the summary and the
          // exit status stay the same.
          if (a.quiet) return;
          // Runs before each printed finding and once more at the end, so Finish has to bear
          // repeated calls.
          bar.Finish();
          Print(json ? FindingJson(f) : FindingLine(f));
        },
        [&] { bar.Update(in.Offset()); });
    bar.Finish();
    Print(json ? CountsJson(counts) : CountsText(counts, shown));
    // Buffered output may fail only when flushed, as on a full disk; a lost report must not pass
    // for a result, hence status 2.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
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
    // Only the input's own name is replaced, so "-" reads as "(standard input)" while a failure on
    // another path keeps its name.
    if (f.path == path) f.path = shown;
    PrintError(FailureText(f));
  } catch (const std::exception& e) {
    PrintError(e.what());
  }
  // Findings printed before the failure still go out, ahead of the status 2.
  std::fflush(stdout);
  return kExitUsage;
}

}  // namespace vx
