// vellumax sort IN OUT [options]: an index file of any status, entries in plain text, or the
// entries of a LaTeX document (its .idx file), sorted into a complete sorted index file in bounded
// memory.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/batch_support.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "convert/ignore_words.h"
#include "files/cp437.h"
#include "files/output_file.h"
#include "messages/shown_text.h"
#include "sort/line_failure.h"
#include "sort/sort_file.h"

namespace vx {
namespace {

// The value of a word option, one of `words` (each with what it stands for).
template <class Value>
std::optional<Value> WordOption(const BatchArgs& a, const std::string& name,
                                const std::vector<std::pair<std::string, Value>>& words) {
  const auto it = a.options.find(name);
  if (it == a.options.end()) return std::nullopt;
  std::string allowed;
  for (const auto& [word, value] : words) {
    if (it->second == word) return value;
    allowed += (allowed.empty() ? "" : "|") + word;
  }
  throw UsageError("--" + name + " wants " + allowed + ", not '" + it->second + "'");
}

// --memory SIZE: bytes, or a number followed by K, M or G (1024, 1024 * 1024, ...).
std::size_t MemoryOption(const BatchArgs& a) {
  const auto it = a.options.find("memory");
  if (it == a.options.end()) return SortOptions{}.MemoryLimit;
  const std::string& v = it->second;
  const std::size_t digits = v.find_first_not_of("0123456789");
  const std::string number = v.substr(0, digits);
  const std::string unit = digits == std::string::npos ? "" : v.substr(digits);
  int shift = -1;
  if (unit.empty()) shift = 0;
  if (unit == "K" || unit == "k") shift = 10;
  if (unit == "M" || unit == "m") shift = 20;
  if (unit == "G" || unit == "g") shift = 30;
  if (number.empty() || number.size() > 7 || shift < 0)
    throw UsageError("--memory wants a size such as 64M, 512K or 2G, not '" + ShownName(v, "-") +
                     "'");
  const std::uint64_t size = std::stoull(number) << shift;
  if (size == 0 || size > (std::uint64_t{1} << 40))
    throw UsageError("--memory must lie between 1 (byte) and 1024G");
  return static_cast<std::size_t>(size);
}

// Threads that read and key records and sort the runs beside the main one: one a core (the sort
// takes fewer when its memory limit has no room for their blocks).
unsigned Workers() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores < 2 ? 0 : cores - 1;
}

SortOptions OptionsFrom(const BatchArgs& a, const std::string& out_path) {
  SortOptions o;
  const auto from = WordOption<InputFormat>(
      a, "from", {{"tsv", InputFormat::kPlainText}, {"idx", InputFormat::kIdx}});
  o.Format = from.value_or(InputFormat::kIndexFile);
  const auto encoding = WordOption<TextEncoding>(
      a, "encoding", {{"utf-8", TextEncoding::kUtf8}, {"cp437", TextEncoding::kCp437}});
  if (encoding && o.Format != InputFormat::kPlainText)
    throw UsageError("--encoding applies only to --from tsv");
  o.Encoding = encoding.value_or(TextEncoding::kUtf8);
  using Flag = std::int16_t;
  o.Overrides.SortKind =
      WordOption<Flag>(a, "kind", {{"merged", Flag{1}}, {"names-subjects", Flag{2}}});
  o.Overrides.LetterByLetter = WordOption<Flag>(a, "by", {{"letter", Flag{1}}, {"word", Flag{2}}});
  o.Overrides.MacFloat = WordOption<Flag>(a, "mac", {{"float", Flag{1}}, {"sink", Flag{2}}});
  o.Overrides.GreekBeta = WordOption<Flag>(a, "beta", {{"greek", Flag{1}}, {"german", Flag{2}}});
  if (const auto it = a.options.find("ignore"); it != a.options.end()) {
    o.Overrides.Words = IgnoredWordsFromText(it->second);
    if (!o.Overrides.Words) throw UsageError("--ignore lists more than 50 words");
  }
  o.MemoryLimit = MemoryOption(a);
  o.WorkDirectory = WorkDirectory(out_path);
  o.Workers = Workers();
  return o;
}

// The bar runs through the input once while the runs are built, then once more while the sorted
// file is written.
class SortBar : public RunProgress {
 public:
  SortBar(std::uint64_t size, bool enabled)
      : size_(size), bar_("sorting", 2 * size, enabled && size > 0) {}
  void Counted(const RunCounts& c) override {
    if (c.Written == 0)
      bar_.Update(c.BytesRead);
    else
      bar_.Update(size_ +
                  size_ * std::min(c.Written, c.Read1) / std::max<std::uint64_t>(c.Read1, 1));
  }
  void Finish() { bar_.Finish(); }

 private:
  std::uint64_t size_;
  ProgressBar bar_;
};

// The message of a failure of one line: the failure's, what more it says on its first line, and
// the line's number.
std::string LineFailureText(const LineFailure& f) {
  std::string text = FailureText(f);
  if (!f.Detail.empty()) text.insert(std::min(text.find('\n'), text.size()), ": " + f.Detail);
  return text + "\n  at line " + std::to_string(f.Line);
}

// The report's lines of what was taken otherwise than it stands, each with where it was first.
void PrintNotes(const ReadingNotes& notes) {
  for (const ReadingNote& note : notes.All()) {
    const std::string first = note.FirstLine != 0 ? " at line " + std::to_string(note.FirstLine)
                                                  : ": " + Cp437ToUtf8(note.FirstEntry);
    std::fprintf(stderr, "%s: %llu (the first%s)\n", ShownText(Cp437ToUtf8(note.What)).c_str(),
                 static_cast<unsigned long long>(note.Count), ShownText(first).c_str());
  }
}

}  // namespace

int RunSortCommand(const std::vector<std::string>& args) {
  BatchArgs a =
      ParseBatchArgs(args, {"kind", "by", "mac", "beta", "ignore", "from", "encoding", "memory"});
  if (a.positional.size() != 2)
    throw UsageError("sort wants IN OUT (IN.IND, or entries with --from tsv or --from idx)");
  const std::string& in_path = a.positional[0];
  const std::string& out_path = a.positional[1];
  const SortOptions options = OptionsFrom(a, out_path);
  if (OutputIsInput(in_path, out_path)) throw Failure(221, out_path);

  ByteReader in = OpenHostFile(in_path);
  AtomicOutput out(out_path);
  SortBar bar(FileSize(in_path), !a.quiet);
  SortCounts counts;
  try {
    counts = SortIndexFile(in, out.Writer(), options, bar);
  } catch (const LineFailure& f) {
    bar.Finish();
    LineFailure shown = f;
    shown.path = ShownName(in_path, "standard input");
    if (f.code == kErrorNotUtf8 && options.Format == InputFormat::kPlainText)
      shown.Detail += " (--encoding cp437 reads code page 437)";
    PrintError(LineFailureText(shown));
    return kExitRefused;
  } catch (const Failure& f) {
    bar.Finish();
    Failure shown = f;
    if (shown.path == in_path) shown.path = ShownName(in_path, "standard input");
    // The work files' failures name their directory: one that TMPDIR chose is named as such.
    const bool tmpdir = shown.path == options.WorkDirectory && Tmpdir() == options.WorkDirectory;
    if (tmpdir) shown.path = "TMPDIR=" + shown.path;
    PrintError(FailureText(shown, out.TargetTouched()) +
               (tmpdir ? "\n  The sort writes its work files to $TMPDIR: make it a directory that "
                         "can be written, or unset it."
                       : ""));
    return kExitRefused;
  } catch (const std::bad_alloc&) {
    bar.Finish();
    PrintError("not enough memory for the runs: try a smaller --memory");
    return kExitRefused;
  }
  out.Commit();
  bar.Finish();
  if (!a.quiet) {
    std::fprintf(stderr,
                 "Records read from %s: %llu\nRecords written to %s: %llu\n"
                 "Records combined: %llu\nProblem cases: %llu\nRuns: %llu\n",
                 ShownName(in_path, "standard input").c_str(),
                 static_cast<unsigned long long>(counts.Read1),
                 ShownName(out_path, "standard output").c_str(),
                 static_cast<unsigned long long>(counts.Written),
                 static_cast<unsigned long long>(counts.Combined()),
                 static_cast<unsigned long long>(counts.Problems),
                 static_cast<unsigned long long>(counts.Runs));
    PrintNotes(counts.Notes);
  }
  return kExitDone;
}

}  // namespace vx
