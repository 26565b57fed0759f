// The k-way merge and the passes over run files: entries come out in the order of the sorted
// file, equal entries in the order of their sources, whatever the number of sources and however
// the runs are brought down.
#include "sort/run_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "sort/memory_plan.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

// An entry whose key is `key` and whose citations tell where it came from.
std::string Entry(const std::string& key, const std::string& from) {
  std::string out;
  StringSink line;
  AppendEntry(out, key, IndexRecord{"s", "", from}, line);
  return out;
}

class ListSource : public EntrySource {
 public:
  explicit ListSource(std::vector<std::string> entries) : entries_(std::move(entries)) {}
  bool Next() override {
    if (next_ == entries_.size()) return false;
    current_ = DecodeEntry(entries_[next_++].data());
    return true;
  }

 private:
  std::vector<std::string> entries_;
  std::size_t next_ = 0;
};

class ListSink : public EntrySink {
 public:
  void Put(const EntryView& e) override { got.push_back(std::string(e.Citations())); }
  std::vector<std::string> got;
};

// Sources of sorted entries with many equal keys (keys of a few letters, so that prefixes tie
// too), and what a stable sort of all of them, source by source, gives.
struct Lists {
  std::vector<std::vector<std::string>> sources;
  std::vector<std::string> expected;  // the citations, "source.position", in merged order
};

Lists MakeLists(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Lists lists;
  std::vector<std::tuple<std::string, std::size_t, std::size_t>> all;
  for (std::size_t s = 0; s < count; ++s) {
    std::vector<std::string> keys;
    const std::size_t n = random() % 40;
    for (std::size_t i = 0; i < n; ++i)
      keys.push_back(std::string(8, 'k') + std::string(1 + random() % 2, char('a' + random() % 3)));
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      entries.push_back(Entry(keys[i], std::to_string(s) + "." + std::to_string(i)));
      all.emplace_back(keys[i], s, i);
    }
    lists.sources.push_back(entries);
  }
  std::sort(all.begin(), all.end());
  for (const auto& [key, s, i] : all)
    lists.expected.push_back(std::to_string(s) + "." + std::to_string(i));
  return lists;
}

TEST(MergeSources, PutsEqualEntriesInTheOrderOfTheirSources) {
  for (const std::size_t count : {1u, 2u, 3u, 5u, 8u, 13u, 64u}) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
      const Lists lists = MakeLists(count, seed);
      std::vector<ListSource> sources;
      for (const auto& l : lists.sources) sources.emplace_back(l);
      std::vector<EntrySource*> pointers;
      for (ListSource& s : sources) pointers.push_back(&s);
      ListSink sink;
      MergeSources(pointers, sink);
      EXPECT_EQ(sink.got, lists.expected) << count << " sources, seed " << seed;
    }
  }
}

TEST(ReduceRunFiles, BringsManyRunsDownInInputOrder) {
  const test::TempDir work;
  for (const auto& [fan_in, keep] : {std::pair{2u, 1u}, std::pair{3u, 2u}, std::pair{4u, 4u}}) {
    const Lists lists = MakeLists(11, 7);
    std::vector<RunFile> runs;
    for (const auto& l : lists.sources) {
      RunFileWriter writer(work.path());
      ListSource source(l);
      while (source.Next()) writer.Put(source.Current());
      runs.push_back(writer.Finish());
    }
    ReduceRunFiles(runs, fan_in, keep, 4096, work.path());
    EXPECT_LE(runs.size(), keep);
    std::vector<RunFileSource> readers;
    for (const RunFile& f : runs) readers.emplace_back(f, 4096);
    std::vector<EntrySource*> pointers;
    for (RunFileSource& r : readers) pointers.push_back(&r);
    ListSink sink;
    MergeSources(pointers, sink);
    EXPECT_EQ(sink.got, lists.expected) << "fan-in " << fan_in << ", keep " << keep;
  }
  EXPECT_TRUE(std::filesystem::is_empty(work.path()));
}

// The blocks in hand, the buffers and the run together stay within the limit; the workers go
// when their blocks do not fit; the fan-in follows the buffers' share.
// However many runs are added, only a few files a level of merging stay open, and what is merged
// comes out in input order.
TEST(RunFileSet, MergesRunsAsTheyCome) {
  const test::TempDir work;
  const Lists lists = MakeLists(200, 9);
  RunFileSet set(3, 4096, work.path());
  std::size_t most = 0;
  for (const auto& l : lists.sources) {
    RunFileWriter writer(work.path());
    ListSource source(l);
    while (source.Next()) writer.Put(source.Current());
    set.Add(writer.Finish());
    most = std::max(most, set.Size());
  }
  EXPECT_LE(most, 2u * 5u + 1u);  // below 3 files at each of the 5 levels 200 runs take
  const std::vector<RunFile> runs = set.Finish(3);
  EXPECT_LE(runs.size(), 3u);
  std::vector<RunFileSource> readers;
  for (const RunFile& f : runs) readers.emplace_back(f, 4096);
  std::vector<EntrySource*> pointers;
  for (RunFileSource& r : readers) pointers.push_back(&r);
  ListSink sink;
  MergeSources(pointers, sink);
  EXPECT_EQ(sink.got, lists.expected);
}

TEST(PlanMemory, SharesTheLimit) {
  for (const std::size_t limit :
       {std::size_t{8} << 20, std::size_t{64} << 20, std::size_t{3} << 20, std::size_t{1} << 30}) {
    const MemoryPlan plan = PlanMemory(limit, 14);
    const std::size_t blocks =
        (plan.Workers > 0 ? plan.Workers + 2 : 1) * plan.BlockBytes * kBlockMemoryFactor;
    const std::size_t writers = (plan.Workers + 1) * kRunWriteBuffer;
    EXPECT_LE(plan.RunBytes + blocks + plan.FanIn * kRunReadBuffer + writers, limit) << limit;
    EXPECT_GE(plan.RunBytes, limit / 2) << limit;
  }
  EXPECT_EQ(PlanMemory(std::size_t{64} << 20, 14).Workers, kMaxWorkers);
  EXPECT_EQ(PlanMemory(std::size_t{64} << 20, 14).FanIn, kMaxFanIn);
  EXPECT_EQ(PlanMemory(std::size_t{64} << 20, 2).Workers, 2u);
  EXPECT_EQ(PlanMemory(std::size_t{1} << 20, 14).Workers, 0u);
  EXPECT_EQ(PlanMemory(1000, 14).FanIn, 2u);
  EXPECT_EQ(PlanMemory(1000, 14).RunBytes, 0u);  // a run then holds one record
}

}  // namespace
}  // namespace vx
