#include "terminal/signal_recorder.h"

#include "screen/backend.h"

namespace vx {
namespace {

// Written by the handler only; the one thing a handler may safely do.
volatile std::sig_atomic_t g_received = 0;

void RecordSignal(int sig) {
  g_received = sig;
}

}  // namespace

SignalRecorder::SignalRecorder() {
  struct sigaction action = {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &before_[i]);
}

SignalRecorder::~SignalRecorder() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &before_[i], nullptr);
}

int SignalRecorder::Received() {
  return g_received;
}

void SignalRecorder::ThrowIfReceived() {
  if (g_received != 0) throw Interrupted{g_received};
}

}  // namespace vx
