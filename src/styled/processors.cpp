/*
 * Counts the processors in the calling thread's affinity mask, or the hardware's when the mask
 * cannot be read.
 */
#include "styled/processors.h"

#include <sched.h>

#include <thread>

namespace vx {

unsigned ProcessorsToRunOn() {
  cpu_set_t set;
  const unsigned processors = sched_getaffinity(0, sizeof set, &set) == 0
                                  ? static_cast<unsigned>(CPU_COUNT(&set))
                                  : std::thread::hardware_concurrency();
  // hardware_concurrency may give 0 when it cannot tell.
  return processors == 0 ? 1 : processors;
}

}  // namespace vx
