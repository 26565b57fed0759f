// The two phases of a sort: runs built from the input, then merged into the sorted file.
#include "sort/sort_file.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "merge/merge_files.h"
#include "sort/block_workers.h"
#include "sort/line_failure.h"
#include "sort/memory_plan.h"
#include "sort/page_pieces.h"
#include "sort/run_arena.h"
#include "sort/run_file.h"
#include "sort/run_merge.h"

namespace vx {
namespace {

// The runs of an input: those written to work files, in input order, and the last one, still in
// memory.
struct Runs {
  Runs(const MemoryPlan& plan, const std::string& directory)
      : files(plan.FanIn, kRunReadBuffer, directory), last(plan.RunBytes) {}
  RunFileSet files;  // each run in as many files as it was sorted in pieces
  RunArena last;
  std::uint64_t count = 0;  // runs written to files
  std::string last_entry;   // the entry of the input's last record
};

// The failure of a block, its line counted in the whole input: `lines_before` lines stand before
// the block.
[[noreturn]] void RaiseBlockFailure(const std::exception_ptr& failure, std::uint64_t lines_before) {
  try {
    std::rethrow_exception(failure);
  } catch (LineFailure& f) {
    f.Line += lines_before;
    throw;
  }
}

void BuildRuns(ByteReader& in, const EntryRules& rules, const SortOptions& options,
               const MemoryPlan& plan, Runs& runs, SortCounts& counts, RunProgress& progress) {
  const bool index = options.Format == InputFormat::kIndexFile;
  LineReader lines(in, plan.BlockBytes, !index && options.Encoding == TextEncoding::kUtf8);
  std::uint64_t lines_before = index ? 12 : 0;  // the header's
  const unsigned parts = plan.Workers + 1;
  BlockWorkers workers(plan.Workers, rules);
  bool reading = true;
  for (;;) {
    while (reading && !workers.Full()) {
      LineBlock block = lines.Next();
      reading = !block.StoppedBy;
      if (block.Text.empty() && reading) {
        reading = false;
        break;
      }
      workers.Give(std::move(block));
    }
    if (workers.Empty()) break;
    const EntryBlock block = workers.Take();
    const char* p = block.Entries.data();
    const char* const end = p + block.Entries.size();
    std::string_view entry;
    while (p != end) {
      entry = std::string_view(p, EntrySize(p));
      p += entry.size();
      progress.Poll();
      ++counts.Read1;
      counts.BytesRead = block.EndOffset;
      progress.Counted(counts);
      if (runs.last.Add(entry)) continue;
      for (RunFile& file : SortIntoRunFiles(runs.last, parts, options.WorkDirectory))
        runs.files.Add(std::move(file));
      ++runs.count;
      runs.last.Clear();
      runs.last.Add(entry);
    }
    if (!entry.empty()) runs.last_entry.assign(entry);
    counts.Notes.Add(block.Notes, lines_before);
    if (block.StoppedBy) RaiseBlockFailure(block.StoppedBy, lines_before);
    lines_before += block.Lines;
  }
  runs.last.Sort(parts);
}

}  // namespace

SortCounts SortIndexFile(ByteReader& in, ByteSink& out, const SortOptions& options,
                         RunProgress& progress) {
  const FileHeader input =
      options.Format == InputFormat::kIndexFile ? ReadMergeHeader(in) : PlainTextHeader();
  FileHeader header = SortedFileHeader(input, options.Overrides);
  const EntryRules rules = MakeEntryRules(header, options.Format, options.Encoding, in.Path());

  SortCounts counts;
  const MemoryPlan plan = PlanMemory(options.MemoryLimit, options.Workers);
  Runs runs(plan, options.WorkDirectory);
  BuildRuns(in, rules, options, plan, runs, counts, progress);
  counts.Runs = runs.count + (runs.last.Empty() ? 0 : 1);

  if (options.Format != InputFormat::kIndexFile && !runs.last_entry.empty()) {
    // Entries in text have no header: the last item entered is the last entry read.
    const EntryView last = DecodeEntry(runs.last_entry.data());
    header.LastSubject = last.Subject();
    header.LastSubheading = last.Subheading();
    header.LastCitations = options.Format == InputFormat::kIdx ? PieceCitations(last.Citations())
                                                               : std::string(last.Citations());
  }

  // The run files are brought down to as many as are read at once; the pieces of the last run,
  // in memory, need no buffer and are merged with them.
  const std::vector<RunFile> files = runs.files.Finish(plan.FanIn);
  std::vector<std::unique_ptr<EntrySource>> readers;
  std::vector<EntrySource*> sources;
  for (const RunFile& file : files) {
    readers.push_back(std::make_unique<RunFileSource>(file, kRunReadBuffer));
    sources.push_back(readers.back().get());
  }
  for (std::size_t p = 0; p < runs.last.Parts(); ++p) {
    readers.push_back(std::make_unique<ArenaSource>(runs.last, p));
    sources.push_back(readers.back().get());
  }
  WriteFileHeader(out, header);
  EntryCombiner combiner(out, counts, progress, options.Format == InputFormat::kIdx);
  MergeSources(sources, combiner);
  combiner.Finish();
  return counts;
}

}  // namespace vx
