// The k-way merge of sorted runs into one stream in the order of the sorted file, and the passes
// that bring many run files down to a number that can be merged at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sort/entry_stream.h"
#include "sort/run_file.h"

namespace vx {

// Merges the sources (each sorted, given in input order) into `sink`. Of entries that compare
// equal, the one of the earlier source goes first, so that the records of one entry reach the
// sink in the order of the input.
void MergeSources(const std::vector<EntrySource*>& sources, EntrySink& sink);

// Merges the run files `fan_in` at a time (at least 2), neighbours in input order together, into
// new run files in `directory`, until at most `keep` (at least 1) are left; each source reads
// through a buffer of `buffer_size` bytes. The order of the runs stays the order of the input.
void ReduceRunFiles(std::vector<RunFile>& runs, std::size_t fan_in, std::size_t keep,
                    std::size_t buffer_size, const std::string& directory);

// The run files of a sort as they are written, in input order. As soon as the last `fan_in` of
// them are of one level (level 0: as written; level n + 1: merged from files of level n) they are
// merged into one, so that however many runs a small memory makes, only some fan_in files a level
// are open at once and each record is merged once a level.
class RunFileSet {
 public:
  RunFileSet(std::size_t fan_in, std::size_t buffer_size, std::string directory);
  void Add(RunFile file);
  std::size_t Size() const { return runs_.size(); }
  // Merges them down to at most `keep` files and hands those over.
  std::vector<RunFile> Finish(std::size_t keep);

 private:
  struct Run {
    RunFile file;
    int level;
  };
  std::size_t fan_in_;
  std::size_t buffer_size_;
  std::string directory_;
  std::vector<Run> runs_;
};

}  // namespace vx
