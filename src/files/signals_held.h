// The signals on which the program removes its temporary files, and a guard that holds them back
// while a temporary name comes or goes, so that a handler never sees half of the change.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace vx {

// The signals on which the temporary files of unfinished outputs are removed (the program's
// handlers call RemoveTemporaryOutputs); they are held back while a temporary name comes and goes.
inline constexpr int kOutputCleanupSignals[] = {SIGHUP, SIGINT, SIGPIPE, SIGTERM};

// Holds back the cleanup signals in the calling thread until it goes; a signal that came meanwhile
// is handled then. A thread started while it is held keeps them held for its whole life.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kOutputCleanupSignals) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

}  // namespace vx
