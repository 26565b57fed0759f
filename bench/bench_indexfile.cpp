// Records read per second and sort keys made per second, on a generated sorted file of 1,000,000
// records (or the file named by VX_BENCH_INDEX). The generated file is kept in the temporary
// directory and made again only when it is missing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/failure.h"
#include "index_generator.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "indexfile/sort_key.h"

namespace {

const std::string& IndexPath() {
  static const std::string path = [] {
    if (const char* given = std::getenv("VX_BENCH_INDEX")) return std::string(given);
    const char* tmp = std::getenv("TMPDIR");
    const std::string p = std::string(tmp ? tmp : "/tmp") + "/vx_bench_1m.IND";
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
      vx::bench::GeneratorOptions o;
      o.records = 1000000;
      vx::bench::WriteSortedIndex(p, o);
    }
    return p;
  }();
  return path;
}

vx::ByteReader Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw vx::Failure(53, path);
  return vx::ByteReader::FromDescriptor(fd, path);
}

// The whole file read record by record, as the merge and the format run read it.
void BM_ReadRecords(benchmark::State& state) {
  const std::string& path = IndexPath();
  std::int64_t records = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    vx::ByteReader in = Open(path);
    vx::FileHeader h;
    if (vx::ReadFileHeader(in, h).HeaderCheck != 0) state.SkipWithError("bad header");
    vx::IndexRecord r;
    while (!vx::AtEndOfRecords(in)) {
      vx::ReadIndexRecord(in, r);
      ++records;
    }
    bytes += static_cast<std::int64_t>(in.Offset());
    benchmark::DoNotOptimize(r);
  }
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

struct Loaded {
  vx::FileHeader header;
  std::vector<vx::IndexRecord> records;
};

const Loaded& Records() {
  static const Loaded loaded = [] {
    Loaded l;
    vx::ByteReader in = Open(IndexPath());
    vx::ReadFileHeader(in, l.header);
    vx::IndexRecord r;
    while (!vx::AtEndOfRecords(in)) {
      vx::ReadIndexRecord(in, r);
      l.records.push_back(r);
    }
    return l;
  }();
  return loaded;
}

// Keys of every record of the file under the file's own parameters and ignored words.
void BM_MakeSortKeys(benchmark::State& state) {
  const Loaded& l = Records();
  vx::FoldTable table = vx::BuildFoldTable();
  vx::SetFoldTableBlank(table, l.header.SortParameters);
  const vx::SortKeyWords words = vx::PrepareSortKeyWords(l.header.IgnoredWords);
  std::int64_t keys = 0;
  for (auto _ : state) {
    for (const vx::IndexRecord& r : l.records) {
      std::string k =
          vx::MakeSortKey(r.Subject, r.Subheading, l.header.SortParameters, words, table);
      benchmark::DoNotOptimize(k);
    }
    keys += static_cast<std::int64_t>(l.records.size());
  }
  state.counters["keys/s"] =
      benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MakeSortKeys)->Unit(benchmark::kMillisecond);

// Reading and keying together, and checking the order, as one input of a merge.
void BM_ReadAndKey(benchmark::State& state) {
  const std::string& path = IndexPath();
  std::int64_t records = 0;
  for (auto _ : state) {
    vx::ByteReader in = Open(path);
    vx::FileHeader h;
    vx::ReadFileHeader(in, h);
    vx::FoldTable table = vx::BuildFoldTable();
    vx::SetFoldTableBlank(table, h.SortParameters);
    const vx::SortKeyWords words = vx::PrepareSortKeyWords(h.IgnoredWords);
    vx::IndexRecord r;
    std::string previous;
    while (!vx::AtEndOfRecords(in)) {
      vx::ReadIndexRecord(in, r);
      std::string k = vx::MakeSortKey(r.Subject, r.Subheading, h.SortParameters, words, table);
      if (vx::CompareSortKeys(previous, k) > 0) state.SkipWithError("file out of order");
      previous.swap(k);
      ++records;
    }
  }
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadAndKey)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
