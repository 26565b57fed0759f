// The signals that end the screen program (SIGTERM, SIGHUP, SIGINT): a handler that only records
// which one came, and the check that turns a recorded signal into Interrupted.
#pragma once

#include <csignal>

namespace vx {

class SignalRecorder {
 public:
  // Installs the recording handler, without SA_RESTART so that a waiting read returns.
  SignalRecorder();
  // Puts the handlers in force before back.
  ~SignalRecorder();
  SignalRecorder(const SignalRecorder&) = delete;
  SignalRecorder& operator=(const SignalRecorder&) = delete;

  // The signal recorded since start-up, or 0.
  static int Received();
  // Throws Interrupted when a signal has been recorded.
  static void ThrowIfReceived();

 private:
  static constexpr int kSignals[3] = {SIGTERM, SIGHUP, SIGINT};
  struct sigaction before_[3] = {};
};

}  // namespace vx
