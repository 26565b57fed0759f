#include "sort/run_merge.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vx {
namespace {

// A tournament over the sources: each inner node keeps the loser of the match below it and the
// root the winner, the least entry, so that moving the winner on takes one match a level.
// Leaves are nodes k to 2k - 1 (source i at node k + i); a source at its end loses every match.
class Tournament {
 public:
  explicit Tournament(const std::vector<EntrySource*>& sources)
      : sources_(sources), k_(sources.size()), live_(k_), node_(k_) {
    for (std::size_t i = 0; i < k_; ++i) live_[i] = sources_[i]->Next();
    winner_ = k_ > 0 ? Play(1) : 0;
  }
  bool Empty() const { return k_ == 0 || !live_[winner_]; }
  EntrySource& Top() const { return *sources_[winner_]; }
  // After the winner has been given its entry: moves it on and plays its way up again.
  void Advance() {
    std::size_t w = winner_;
    live_[w] = sources_[w]->Next();
    for (std::size_t n = (w + k_) / 2; n > 0; n /= 2)
      if (Less(node_[n], w)) std::swap(node_[n], w);
    winner_ = w;
  }

 private:
  // The winner below node n, leaving the losers in the nodes on the way.
  std::size_t Play(std::size_t n) {
    if (n >= k_) return n - k_;
    const std::size_t a = Play(2 * n);
    const std::size_t b = Play(2 * n + 1);
    const bool a_wins = Less(a, b);
    node_[n] = a_wins ? b : a;
    return a_wins ? a : b;
  }
  // Whether source a's entry goes before source b's; of equal entries the earlier source's.
  bool Less(std::size_t a, std::size_t b) const {
    if (!live_[a] || !live_[b]) return live_[a] && !live_[b];
    const int c = CompareEntryViews(sources_[a]->Current(), sources_[b]->Current());
    return c != 0 ? c < 0 : a < b;
  }

  const std::vector<EntrySource*>& sources_;
  std::size_t k_;
  std::vector<char> live_;  // the source has a current entry
  std::vector<std::size_t> node_;
  std::size_t winner_ = 0;
};

}  // namespace

void MergeSources(const std::vector<EntrySource*>& sources, EntrySink& sink) {
  if (sources.size() == 1) {
    while (sources[0]->Next()) sink.Put(sources[0]->Current());
    return;
  }
  Tournament tournament(sources);
  while (!tournament.Empty()) {
    sink.Put(tournament.Top().Current());
    tournament.Advance();
  }
}

namespace {

// Merges runs[first, first + count) into one new run file.
RunFile MergeRunFiles(std::vector<RunFile>& runs, std::size_t first, std::size_t count,
                      std::size_t buffer_size, const std::string& directory) {
  std::vector<std::unique_ptr<RunFileSource>> readers;
  std::vector<EntrySource*> sources;
  for (std::size_t i = first; i < first + count; ++i) {
    readers.push_back(std::make_unique<RunFileSource>(runs[i], buffer_size));
    sources.push_back(readers.back().get());
  }
  RunFileWriter writer(directory);
  MergeSources(sources, writer);
  RunFile merged = writer.Finish();
  readers.clear();
  // The merged runs go at once, so that the disk holds little more than the runs themselves.
  for (std::size_t i = first; i < first + count; ++i) runs[i] = RunFile(-1, {}, 0);
  return merged;
}

}  // namespace

void ReduceRunFiles(std::vector<RunFile>& runs, std::size_t fan_in, std::size_t keep,
                    std::size_t buffer_size, const std::string& directory) {
  if (fan_in < 2) fan_in = 2;
  if (keep < 1) keep = 1;
  while (runs.size() > keep) {
    // One pass: neighbours merged fan_in at a time from the front, and no more of them than it
    // takes to come down to `keep`; the rest stay as they are for this pass.
    std::vector<RunFile> next;
    std::size_t first = 0;
    while (first < runs.size()) {
      const std::size_t left = next.size() + (runs.size() - first);
      if (left <= keep) break;
      const std::size_t group = std::min({fan_in, left - keep + 1, runs.size() - first});
      if (group < 2) break;  // the last run alone: the next pass takes it with the new ones
      next.push_back(MergeRunFiles(runs, first, group, buffer_size, directory));
      first += group;
    }
    for (; first < runs.size(); ++first) next.push_back(std::move(runs[first]));
    runs = std::move(next);
  }
}

RunFileSet::RunFileSet(std::size_t fan_in, std::size_t buffer_size, std::string directory)
    : fan_in_(std::max<std::size_t>(fan_in, 2)),
      buffer_size_(buffer_size),
      directory_(std::move(directory)) {}

void RunFileSet::Add(RunFile file) {
  runs_.push_back({std::move(file), 0});
  for (;;) {
    const std::size_t n = runs_.size();
    if (n < fan_in_) return;
    const int level = runs_[n - 1].level;
    for (std::size_t i = n - fan_in_; i < n; ++i)
      if (runs_[i].level != level) return;
    std::vector<RunFile> group;
    for (std::size_t i = n - fan_in_; i < n; ++i) group.push_back(std::move(runs_[i].file));
    runs_.erase(runs_.end() - static_cast<std::ptrdiff_t>(fan_in_), runs_.end());
    runs_.push_back({MergeRunFiles(group, 0, group.size(), buffer_size_, directory_), level + 1});
  }
}

std::vector<RunFile> RunFileSet::Finish(std::size_t keep) {
  std::vector<RunFile> files;
  for (Run& r : runs_) files.push_back(std::move(r.file));
  runs_.clear();
  ReduceRunFiles(files, fan_in_, keep, buffer_size_, directory_);
  return files;
}

}  // namespace vx
