// How a sort shares its memory limit: the blocks of lines and entries in hand while the input is
// read, the buffers of the run files merged at once, and the rest for the run being built (which
// stays in memory while the runs are merged).
#pragma once

#include <cstddef>

namespace vx {

struct MemoryPlan {
  std::size_t RunBytes = 0;    // for one run: its entries and their slots
  unsigned Workers = 0;        // threads that read and key records beside the caller's
  std::size_t BlockBytes = 0;  // of input lines in one block
  std::size_t FanIn = 2;       // run files merged at once (at least 2)
};

// A block in hand takes up to four times its lines (the lines, a copy being read, the entries);
// blocks hold kMinBlockBytes to kMaxBlockBytes of lines. Each run file is read back through a
// buffer of kRunReadBuffer bytes.
inline constexpr std::size_t kMinBlockBytes = 16 * 1024;
inline constexpr std::size_t kMaxBlockBytes = 128 * 1024;
inline constexpr std::size_t kBlockMemoryFactor = 4;
inline constexpr std::size_t kRunReadBuffer = 64 * 1024;
// The buffer of each run file being written (a ByteWriter's): one for each piece of a run, one
// for a merge of run files.
inline constexpr std::size_t kRunWriteBuffer = 64 * 1024;
inline constexpr std::size_t kMaxFanIn = 64;
inline constexpr unsigned kMaxWorkers = 7;

// An eighth of the limit goes to the blocks in hand and an eighth to the buffers of the run files
// read (and those written), the rest to the run. With workers, each of them and two more blocks are
// in hand, and there are fewer workers than `workers_wanted` when even the smallest blocks would
// not fit; without, one block. The three together stay within the limit, except that a small limit
// still gets one block of the smallest, two buffers and room for one record.
MemoryPlan PlanMemory(std::size_t limit, unsigned workers_wanted);

}  // namespace vx
