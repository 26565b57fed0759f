// vellumax convert OLD.IND NEW.IND [--ignore FILE]: the conversion of option 11 without the
// screen.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_commands.h"
#include "batch/host_files.h"
#include "batch/progress_bar.h"
#include "convert/convert_file.h"
#include "convert/ignore_words.h"
#include "files/output_file.h"
#include "indexfile/sort_key.h"
#include "messages/shown_text.h"

namespace vx {
namespace {

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// IGNORE.DEF in a directory, its name matched ignoring case as on the screen's drives; a
// directory of that name is no word list, as for the screen's search.
std::optional<std::string> FindIgnoreFile(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, std::string(kIgnoreFileName).c_str()) != 0) continue;
    struct stat sb {};
    const std::string path = dir + "/" + e->d_name;
    if (stat(path.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode)) continue;
    found = path;
    if (std::string(e->d_name) == kIgnoreFileName) break;
  }
  closedir(d);
  return found;
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& args) {
  BatchArgs a = ParseBatchArgs(args, {"ignore"});
  if (a.positional.size() != 2) throw UsageError("convert wants OLD.IND NEW.IND");
  const std::string& in_path = a.positional[0];
  const std::string& out_path = a.positional[1];
  const auto ignore = a.options.find("ignore");
  if (ignore != a.options.end()) RefuseTwoStandardInputs({in_path, ignore->second});
  if (OutputIsInput(in_path, out_path)) throw Failure(201, out_path);

  IgnoredWords words;
  std::string source = "the built-in list";
  if (ignore != a.options.end()) {
    // A list named on the command line is read whatever it is: a file, a pipe, "-".
    ByteReader list = OpenHostFile(ignore->second);
    words = ReadIgnoreWordList(list);
    source = ShownName(ignore->second, "standard input");
  } else {
    LoadDefaultIgnoredWords(words);
    for (const std::string* path : {&out_path, &in_path}) {
      if (IsStreamName(*path)) continue;  // a stream has no directory to look in
      auto file = FindIgnoreFile(DirectoryOf(*path));
      if (!file) continue;
      try {
        ByteReader list = OpenRegularFile(*file);
        words = ReadIgnoreWordList(list);
        source = ShownText(*file);
      } catch (const Failure&) {
        // An unreadable word list, or one that is no regular file, counts as none, as on the
        // screen.
      }
      break;
    }
  }

  ByteReader in = OpenHostFile(in_path);
  AtomicOutput out(out_path);
  ProgressBar bar("converting", FileSize(in_path), !a.quiet);
  const RunCounts counts = ConvertOldIndexFile(in, words, out.Writer(), bar);
  out.Commit();
  bar.Finish();
  if (!a.quiet) {
    std::fprintf(stderr, "Ignored words from %s.\nRecords read: %lld\nRecords written: %lld\n",
                 source.c_str(), static_cast<long long>(counts.Read1),
                 static_cast<long long>(counts.Written));
  }
  return kExitDone;
}

}  // namespace vx
