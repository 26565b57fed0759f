// vellumax split IN.IND OUTDIR [--records N | --letters LETTERS] [--name NAME]: option 10's split
// without the screen. The parts are written as temporary files and put in place together only
// when every part is complete, so that a refusal, a failure or a signal leaves no part (and the
// files of the parts' names as they were).
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/batch_support.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "files/cp437.h"
#include "files/output_file.h"
#include "indexfile/file_header.h"
#include "messages/shown_text.h"
#include "split/part_names.h"
#include "split/split_index.h"

namespace vx {
namespace {

constexpr std::size_t kSubjectShown = 30;
// Every part waits for the commit complete and without a name, held open by a descriptor of its
// own. Beside them the split holds the part being written (two descriptors while it is sealed,
// counted as one of the parts and one more) and the temporary file of a subject held back.
constexpr std::uint64_t kFilesBesideTheParts = 2;

// The descriptors the process has open (those listed in /proc/self/fd but the listing's own);
// nullopt when they cannot be counted.
std::optional<std::uint64_t> OpenDescriptors() {
  DIR* const dir = opendir("/proc/self/fd");
  if (dir == nullptr) return std::nullopt;
  std::uint64_t open = 0;
  while (const dirent* e = readdir(dir))
    if (e->d_name[0] != '.') ++open;
  closedir(dir);
  return open - 1;
}

// A split that could need more open files than the limit allows would have to name its parts
// before they are all complete (a kill would leave those names): refused before a part is begun.
// Returns the refusal's message, empty when the split may go on.
std::string TooFewFiles(int most_parts) {
  struct rlimit limit {};
  const std::optional<std::uint64_t> open = OpenDescriptors();
  if (!open || getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return "";
  const std::uint64_t need = *open + static_cast<std::uint64_t>(most_parts) + kFilesBesideTheParts;
  if (need <= limit.rlim_cur) return "";
  return "a split into up to " + std::to_string(most_parts) + " parts needs " +
         std::to_string(need) +
         " files open at once (each part waits open, without a name, until the last is "
         "complete), and the limit of open files is " +
         std::to_string(limit.rlim_cur) + " (ulimit -n): raise it, or cut into fewer parts";
}

// The parts as outputs that are sealed one by one and committed together at the end.
class HostParts : public PartOutputs {
 public:
  HostParts(std::string directory, std::string stem)
      : directory_(std::move(directory)), stem_(std::move(stem)) {}

  std::string PathOf(int number) const {
    const bool slash = !directory_.empty() && directory_.back() == '/';
    return directory_ + (slash ? "" : "/") + PartFileName(stem_, number);
  }

  ByteSink& Open(int number) override {
    outputs_.push_back(std::make_unique<AtomicOutput>(PathOf(number)));
    // Checked before the run; a device or a pipe put there since is not written either.
    if (outputs_.back()->WritesDirectly()) throw Failure(75, PathOf(number));
    return outputs_.back()->Writer();
  }
  void Close(int) override { outputs_.back()->Seal(); }

  void CommitAll() {
    std::vector<AtomicOutput*> all;
    for (const auto& o : outputs_) all.push_back(o.get());
    AtomicOutput::CommitTogether(all);
  }

 private:
  std::string directory_;
  std::string stem_;
  std::vector<std::unique_ptr<AtomicOutput>> outputs_;
};

// A directory made for the parts, removed again (when still empty) unless its path is cleared.
struct MadeDirectory {
  MadeDirectory() = default;
  MadeDirectory(const MadeDirectory&) = delete;
  MadeDirectory& operator=(const MadeDirectory&) = delete;
  ~MadeDirectory() {
    if (!path.empty()) rmdir(path.c_str());
  }
  std::string path;
};

SplitRule RuleFromOptions(const BatchArgs& a) {
  SplitRule rule;
  const auto records = a.options.find("records");
  const auto letters = a.options.find("letters");
  if (records != a.options.end() && letters != a.options.end())
    throw UsageError("--records and --letters cannot be given together");
  if (records != a.options.end()) {
    const std::string& v = records->second;
    if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos ||
        std::stoull(v) == 0)
      throw UsageError("--records wants a number of 1 or more, not '" + ShownText(v) + "'");
    rule.MaxRecords = std::stoull(v);
  }
  if (letters != a.options.end()) {
    const std::optional<std::string> cut = SplitLetters(letters->second);
    if (!cut)
      throw UsageError("--letters wants the letters A-Z that start new parts, not '" +
                       ShownText(letters->second) + "'");
    rule.How = SplitRule::Cut::kLetters;
    rule.Letters = *cut;
  }
  return rule;
}

// A subject as the table shows it: cut to the column, as UTF-8, padded to the column.
std::string SubjectCell(const std::string& subject, bool pad) {
  const std::string cut = ShortenWithEllipsis(subject, kSubjectShown);
  std::string cell = Cp437ToUtf8(cut);
  if (pad) cell.append(kSubjectShown - cut.size(), ' ');
  return cell;
}

std::string PartTable(const SplitCounts& counts, const SplitRule& rule, const std::string& stem,
                      const std::string& directory) {
  if (counts.Parts.empty()) return "No part written: the file holds no records.\n";
  std::string text =
      "Part            Records  " + SubjectCell("First subject", true) + "  Last subject\n";
  bool oversized = false;
  char line[64];
  for (const PartSummary& p : counts.Parts) {
    std::snprintf(line, sizeof line, "%-12s %10llu%s ", PartFileName(stem, p.Number).c_str(),
                  static_cast<unsigned long long>(p.Records), p.Oversized ? "*" : " ");
    text +=
        line + SubjectCell(p.FirstSubject, true) + "  " + SubjectCell(p.LastSubject, false) + "\n";
    oversized = oversized || p.Oversized;
  }
  text += std::to_string(counts.Parts.size()) + " part(s), " + std::to_string(counts.Written) +
          " record(s), in " + ShownText(directory) + "\n";
  if (oversized)
    text += "* one subject of more than " + std::to_string(rule.MaxRecords) +
            " records, whole in its part\n";
  return text;
}

}  // namespace

int RunSplitCommand(const std::vector<std::string>& args) {
  BatchArgs a = ParseBatchArgs(args, {"records", "letters", "name"});
  if (a.positional.size() != 2) throw UsageError("split wants IN.IND OUTDIR");
  const std::string& in_path = a.positional[0];
  const std::string& out_dir = a.positional[1];
  const SplitRule rule = RuleFromOptions(a);
  const auto name = a.options.find("name");
  if (IsStreamName(in_path) && name == a.options.end()) {
    const std::string stream =
        in_path == kStandardStream ? "standard input (-)" : "the descriptor " + in_path;
    throw UsageError("split of " + stream + " needs --name NAME to name its parts");
  }
  if (out_dir == kStandardStream)
    throw UsageError("split writes its parts into a directory, not to standard output");
  const std::string stem = PartStem(name != a.options.end() ? name->second : in_path);

  // A directory that is not there is made when its parent is, and removed again unless the split
  // is done; it goes after the parts' temporary files.
  struct stat sb {};
  MadeDirectory made;
  if (stat(out_dir.c_str(), &sb) != 0) {
    if (errno != ENOENT) throw Failure(76, out_dir);
    if (mkdir(out_dir.c_str(), 0777) != 0)
      throw Failure(errno == ENOENT || errno == EEXIST ? 76 : ErrorNumberForErrno(errno), out_dir);
    made.path = out_dir;
  } else if (!S_ISDIR(sb.st_mode)) {
    throw Failure(75, out_dir);
  }
  // Every name a part could take, before anything is read: none may be the input, nor anything
  // but a regular file (a pipe would keep the split waiting, a device cannot be replaced).
  HostParts parts(out_dir, stem);
  for (int n = 1; n <= kMaxParts; ++n) {
    const std::string path = parts.PathOf(n);
    if (OutputIsInput(in_path, path)) throw Failure(201, path);
    if (stat(path.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode)) throw Failure(75, path);
  }

  ByteReader in = OpenHostFile(in_path);
  FoldTable table = BuildFoldTable();
  const std::uint64_t size = FileSize(in_path);
  ProgressBar bar("splitting", size, !a.quiet);
  SplitCounts counts;
  try {
    const FileHeader header = ReadSplitHeader(in);
    if (const std::string refusal = TooFewFiles(MostParts(rule, header.SortParameters, size));
        !refusal.empty()) {
      bar.Finish();
      PrintError(refusal + "\n  No part has been written.");
      return kExitRefused;
    }
    counts = SplitIndexRecords(in, header, rule, table, parts, bar);
    parts.CommitAll();
  } catch (const Failure& f) {
    bar.Finish();
    PrintError(FailureText(f) + "\n  No part has been written.");
    return kExitRefused;
  }
  bar.Finish();
  if (!made.path.empty()) {
    made.path.clear();  // it stays
    if (!a.quiet) PrintError("created the directory " + ShownText(out_dir) + " for the parts.");
  }
  if (!a.quiet) {
    const std::string table_text = PartTable(counts, rule, stem, out_dir);
    std::fwrite(table_text.data(), 1, table_text.size(), stdout);
    std::fflush(stdout);
  }
  return kExitDone;
}

}  // namespace vx
