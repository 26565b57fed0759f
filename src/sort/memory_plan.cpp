/*
 * Divides a memory limit by settling the workers first, then block size, fan-in and finally the
 * run's remainder.
 */
#include "sort/memory_plan.h"

#include <algorithm>

namespace vx {

MemoryPlan PlanMemory(std::size_t limit, unsigned workers_wanted) {
  MemoryPlan plan;
  const std::size_t share = limit / 8;  // for the blocks, and as much for the buffers
  plan.Workers = std::min(workers_wanted, kMaxWorkers);
  auto in_hand = [&] { return plan.Workers > 0 ? plan.Workers + 2 : 1; };
  while (plan.Workers > 0 && in_hand() * kMinBlockBytes * kBlockMemoryFactor > share)
    --plan.Workers;
  // For 8 MiB and 7 workers the share is 1 MiB and 9 blocks are in hand: 1048576 / 36 gives 29127
  // bytes a block.
  plan.BlockBytes = std::clamp<std::size_t>(share / (in_hand() * kBlockMemoryFactor),
                                            kMinBlockBytes, kMaxBlockBytes);
  const std::size_t blocks = in_hand() * plan.BlockBytes * kBlockMemoryFactor;
  plan.FanIn = std::clamp<std::size_t>(share / kRunReadBuffer, 2, kMaxFanIn);
  const std::size_t writers = (plan.Workers + 1) * kRunWriteBuffer;
  const std::size_t others = blocks + plan.FanIn * kRunReadBuffer + writers;
  // A tiny limit gives 0 instead of wrapping round.
  plan.RunBytes = limit > others ? limit - others : 0;
  return plan;
}

}  // namespace vx
