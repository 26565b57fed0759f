// The run in memory: its block grows as entries come, so that a run holds exactly as many entries
// as its budget allows (no more, whatever it grew through), and gives them back whole and sorted;
// a budget far beyond the machine's memory costs only what the entries take.
#include "sort/run_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace vx {
namespace {

// An entry of `size` bytes (its key and record filled out to that) whose citations are `name`.
std::string Entry(const std::string& key, const std::string& name, std::size_t size) {
  std::string out;
  StringSink line;
  AppendEntry(out, key, IndexRecord{"s", "", name}, line);
  EXPECT_LE(out.size(), size);
  const std::string subject = "s" + std::string(size - out.size(), 'x');
  out.clear();
  AppendEntry(out, key, IndexRecord{subject, "", name}, line);
  return out;
}

struct Filled {
  std::size_t count = 0;
  std::vector<std::string> keys;  // of the entries taken, in input order
};

// Adds entries of `size` bytes with random keys until the arena is full.
Filled Fill(RunArena& arena, std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Filled f;
  for (;;) {
    std::string key(12, 'a');
    for (char& c : key) c = static_cast<char>('a' + random() % 26);
    const std::string entry = Entry(key, std::to_string(f.count), size);
    if (!arena.Add(entry)) return f;
    f.keys.push_back(key);
    ++f.count;
  }
}

TEST(RunArena, HoldsWhatItsBudgetHoldsThroughEveryGrowth) {
  constexpr std::size_t kSlot = 16;  // the key prefix and the offset of each entry
  const std::size_t sizes[] = {48, 100, 1000};
  // Budgets within the first block and over several doublings, and one not a multiple of 16.
  const std::size_t budgets[] = {64, 4096, std::size_t{3} << 20, (std::size_t{5} << 20) + 7};
  for (const std::size_t budget : budgets) {
    for (const std::size_t size : sizes) {
      SCOPED_TRACE("budget " + std::to_string(budget) + ", entries of " + std::to_string(size));
      RunArena arena(budget);
      Filled f = Fill(arena, size, static_cast<unsigned>(budget + size));
      const std::size_t block = std::max<std::size_t>(budget / 16 * 16, 16);
      EXPECT_EQ(f.count, std::max<std::size_t>(1, block / (size + kSlot)));
      arena.Sort(3);
      // Every entry whole, in key order.
      std::vector<std::string> got;
      for (std::size_t p = 0; p < arena.Parts(); ++p) {
        std::string last;
        for (std::size_t i = 0; i < arena.PartCount(p); ++i) {
          const EntryView e = arena.PartAt(p, i);
          const std::string key(EntryKey(e.Bytes.data()));
          EXPECT_LE(last, key);
          EXPECT_EQ(e.Bytes.size(), size);
          EXPECT_EQ(Entry(key, std::string(e.Citations()), size), std::string(e.Bytes));
          last = key;
          got.push_back(key);
        }
      }
      std::sort(got.begin(), got.end());
      std::sort(f.keys.begin(), f.keys.end());
      EXPECT_EQ(got, f.keys);

      // Cleared, it takes as many again.
      arena.Clear();
      EXPECT_EQ(Fill(arena, size, 99).count, f.count);
    }
  }
}

TEST(RunArena, ABudgetBeyondTheMachinesMemoryTakesOnlyWhatTheEntriesNeed) {
  RunArena arena(std::size_t{1} << 40);
  for (int i = 0; i < 20000; ++i)
    ASSERT_TRUE(arena.Add(Entry("k" + std::to_string(i % 977), std::to_string(i), 64)));
  arena.Sort(1);
  ASSERT_EQ(arena.Parts(), 1u);
  EXPECT_EQ(arena.PartCount(0), 20000u);
}

}  // namespace
}  // namespace vx
