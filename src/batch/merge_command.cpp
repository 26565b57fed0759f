// vellumax merge IN1.IND IN2.IND OUT.IND: the merge of option 8 without the screen.
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "files/output_file.h"
#include "merge/merge_files.h"

namespace vx {
namespace {

// An empty list gives "(none)", so its cell in the table is not blank.
std::string Words(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out.empty() ? "(none)" : out;
}

// Any status without a case of its own shows as "Empty".
std::string StatusName(int status) {
  switch (status) {
    case kStatusSortedMerged:
    case kStatusSortedNamesSubjects:
      return "Sorted";
    case kStatusUnsorted:
      return "Unsorted";
    default:
      return "Empty";
  }
}

// The two headers side by side, a "*" after each line that keeps the files apart.
std::string MismatchTable(const MergeCompatibility& c, const std::string& name1,
                          const std::string& name2) {
  const MergeInput& f1 = c.File1;
  const MergeInput& f2 = c.File2;
  // The value 1 picks the first wording, any other value the second.
  auto pick = [](int v, const char* first, const char* second) { return v == 1 ? first : second; };
  struct Row {
    std::string label, one, two;
    bool differs;
  };
  // As on the mismatch screen: a row is marked when the values shown differ, the status row also
  // when either file is unsorted or empty (both "Sorted" of a different kind show on the Sort row).
  std::vector<Row> rows = {
      {"Status", StatusName(f1.FileStatus), StatusName(f2.FileStatus),
       StatusName(f1.FileStatus) != StatusName(f2.FileStatus) ||
           f1.FileStatus > kStatusSortedNamesSubjects ||
           f2.FileStatus > kStatusSortedNamesSubjects},
      {"Sort", pick(f1.SortKind, "Merged", "Names/Subjects"),
       pick(f2.SortKind, "Merged", "Names/Subjects"), f1.SortKind != f2.SortKind},
      {"Alphabetising", pick(f1.LetterByLetter, "Letter-by-letter", "Word-by-word"),
       pick(f2.LetterByLetter, "Letter-by-letter", "Word-by-word"),
       f1.LetterByLetter != f2.LetterByLetter},
      {"Mac and Mc", pick(f1.MacFloat, "Float", "Sink"), pick(f2.MacFloat, "Float", "Sink"),
       f1.MacFloat != f2.MacFloat},
      {"Byte 225", pick(f1.GreekBeta, "Greek", "German"), pick(f2.GreekBeta, "Greek", "German"),
       f1.GreekBeta != f2.GreekBeta},
      {"Ignored words", Words(f1.IgnoredWords), Words(f2.IgnoredWords), c.ListsDiffer()},
  };
  std::string text = "The files cannot be merged; the lines marked * differ:\n";
  char line[512];
  // The last part of the path, cut to the 24 bytes of its column: "/data/a.ind" gives "a.ind".
  // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole
  // name.
  auto base = [](const std::string& p) {
    return ShownName(p.substr(p.find_last_of('/') + 1).substr(0, 24), "(standard input)");
  };
  std::snprintf(line, sizeof line, "  %-15s %-24s %s\n", "", base(name1).c_str(),
                base(name2).c_str());
  text += line;
  for (const Row& r : rows) {
    // A row ends at 511 bytes, so a very long list of ignored words is cut; the mark is added
    // afterwards and survives the cut.
    std::snprintf(line, sizeof line, "  %-15s %-24s %-24s", r.label.c_str(), r.one.c_str(),
                  r.two.c_str());
    std::string row = line;
    if (r.differs) row += " *";
    // The second column is padded to 24, which would leave trailing spaces on a row without a
    // mark.
    row.erase(row.find_last_not_of(' ') + 1);
    text += row + "\n";
  }
  return text;
}

}  // namespace

// Checks the paths, opens both inputs and merges them into the writer of an AtomicOutput. A
// failure of the merge itself and headers that do not agree are reported here and return
// kExitRefused; failures of the checks and of opening the files are thrown to the caller.
int RunMergeCommand(const std::vector<std::string>& args) {
  BatchArgs a = ParseBatchArgs(args, {});
  if (a.positional.size() != 3) throw UsageError("merge wants IN1.IND IN2.IND OUT.IND");
  const std::string& in1_path = a.positional[0];
  const std::string& in2_path = a.positional[1];
  const std::string& out_path = a.positional[2];
  // Has to come before SameInputs, which takes two "-" for one file and would lead to failure 220
  // in place of the usage error.
  RefuseTwoStandardInputs({in1_path, in2_path});
  if (SameInputs(in1_path, in2_path)) throw Failure(220, in2_path);
  // Comes before the output is set up, since a merge must not write over a file it is still
  // reading.
  for (const std::string* in : {&in1_path, &in2_path})
    if (OutputIsInput(*in, out_path)) throw Failure(221, out_path);

  ByteReader in1 = OpenHostFile(in1_path);
  ByteReader in2 = OpenHostFile(in2_path);
  AtomicOutput out(out_path);
  FoldTable table = BuildFoldTable();
  // A pipe adds 0 to the total: with a file of 3000 bytes and a pipe, the bar stands at 100 % once
  // 3000 bytes are read and stays there.
  ProgressBar bar("merging", FileSize(in1_path) + FileSize(in2_path), !a.quiet);
  MergeFilesResult result;
  try {
    result = MergeIndexFiles(in1, in2, out.Writer(), table, bar);
  } catch (const Failure& f) {
    // Whether a direct output already holds part of the merge.
    bar.Finish();
    PrintError(FailureText(f, out.TargetTouched()));
    return kExitRefused;
  }
  // Clears the bar before the table or the counts are printed, as they go to stderr too.
  bar.Finish();
  // Headers that do not agree come back as a result, not as an exception, and the command returns
  // without a commit.
  if (!result.Merged) {
    std::fputs(MismatchTable(result.Compatibility, in1_path, in2_path).c_str(), stderr);
    return kExitRefused;
  }
  // Reached only when the merge ran to its end and the headers agreed.
  out.Commit();
  if (!a.quiet) {
    const MergeCounts& n = result.Counts;
    // The counts go to stderr, so they do not mix with the index file when the output is "-".
    std::fprintf(
        stderr,
        "Records read from %s: %llu\nRecords read from %s: %llu\n"
        "Records written to %s: %llu\nRecords combined: %llu\nProblem cases: %llu\n",
        ShownName(in1_path, "standard input").c_str(), static_cast<unsigned long long>(n.Read1),
        ShownName(in2_path, "standard input").c_str(), static_cast<unsigned long long>(n.Read2),
        ShownName(out_path, "standard output").c_str(), static_cast<unsigned long long>(n.Written),
        static_cast<unsigned long long>(n.Combined()), static_cast<unsigned long long>(n.Problems));
  }
  return kExitDone;
}

}  // namespace vx
