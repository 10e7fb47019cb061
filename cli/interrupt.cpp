#include "cli/interrupt.h"

#include <signal.h>

#include <atomic>

namespace tavlin::cli {

namespace {

// Lock-free, so the handler may set it and every worker thread read it.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int signal) {
  if (received.load() != 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  received.store(signal);
}

}  // namespace

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking open or write (a FIFO nobody reads) returns, so the stop is seen.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader that goes away is a failed write to tell, not an end without a word.
  ::signal(SIGPIPE, SIG_IGN);
}

int InterruptSignal() { return received.load(); }

void StopIfInterrupted() {
  if (received.load() != 0) throw Interrupted();
}

int InterruptExitCode() { return 128 + received.load(); }

}  // namespace tavlin::cli
