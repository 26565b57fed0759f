// The processors the program may run on, for the jobs that run on threads of their own.
#pragma once

namespace vx {

// The processors the program may run on: fewer than the machine's under a CPU set; at least one.
unsigned ProcessorsToRunOn();

}  // namespace vx
