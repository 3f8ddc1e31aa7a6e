/*
 * The handler sets a flag for the frame loop to poll and restores the default action, so the same
 * signal sent again ends the process.
 */
#include "app/stop_signals.h"

#include <csignal>

namespace zt {
namespace {

volatile std::sig_atomic_t stopSignalled = 0;

void OnStopSignal(int signal) {
  stopSignalled = 1;
  std::signal(signal, SIG_DFL);
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopSignalled() { return stopSignalled != 0; }

}  // namespace zt
