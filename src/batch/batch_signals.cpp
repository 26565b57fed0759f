#include "batch/batch_signals.h"

#include <signal.h>

#include "files/output_file.h"

namespace vx {
namespace {

// Only what is safe in a handler: unlink, then the signal's own default action.
void OnStopSignal(int sig) {
  RemoveTemporaryOutputs();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void RemoveTemporaryOutputsOnSignals() {
  for (int sig : kOutputCleanupSignals) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction act {};
    act.sa_handler = OnStopSignal;
    sigemptyset(&act.sa_mask);
    for (int other : kOutputCleanupSignals) sigaddset(&act.sa_mask, other);
    sigaction(sig, &act, nullptr);
  }
}

}  // namespace vx
