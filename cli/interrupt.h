#pragma once
// Ctrl+C and SIGTERM ask the work in hand to stop at its next step instead of
// ending the process at once, so no temporary file or half-written output is
// left behind. A second signal ends the process at once.
#include <stdexcept>

namespace tavlin::cli {

// Installs the handlers for SIGINT and SIGTERM, and ignores SIGPIPE, so that
// writing to a closed pipe fails with EPIPE.
void CatchInterrupts();

// The first signal received, or 0.
int InterruptSignal();

// Thrown by StopIfInterrupted: the work was dropped, not failed.
class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error("interrupted") {}
};

// Throws Interrupted once a signal has been received.
void StopIfInterrupted();

// The exit code for the signal received: 128 + its number (130, 143).
int InterruptExitCode();

}  // namespace tavlin::cli
