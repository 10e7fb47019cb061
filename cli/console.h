#pragma once
// What the command line tells its user, on standard error, one whole line at a
// time (workers of a folder conversion write from several threads): errors
// always, notes unless -q, details only with -v, and a status line that a
// terminal shows in place.
#include <atomic>
#include <mutex>
#include <string>

namespace tavlin::cli {

enum class Verbosity { Quiet, Normal, Verbose };

class Console {
 public:
  Console();

  void setVerbosity(Verbosity verbosity) { verbosity_ = verbosity; }
  Verbosity verbosity() const { return verbosity_; }
  bool quiet() const { return verbosity_ == Verbosity::Quiet; }
  bool verbose() const { return verbosity_ == Verbosity::Verbose; }
  // Standard error is a terminal, where status lines show.
  bool terminal() const { return terminal_; }
  // "tavlin-cli convert": the start of every error line.
  void setProgram(std::string program) { program_ = std::move(program); }

  // "PROGRAM: message", whatever the verbosity.
  void error(const std::string& message);
  // "warning: message", unless quiet.
  void warning(const std::string& message);
  // The line as it is, whatever the verbosity (for output that was asked for).
  void line(const std::string& text);
  // Unless quiet.
  void note(const std::string& text);
  // Only when verbose.
  void detail(const std::string& text);
  // On a terminal a line rewritten in place by the next status; elsewhere nothing.
  // Other lines are written above it. Nothing when quiet.
  void status(const std::string& text);
  // The status line stays where it is; what follows starts below it.
  void endStatus();

 private:
  void write(const std::string& text);

  std::mutex mutex_;
  std::atomic<Verbosity> verbosity_{Verbosity::Normal};
  std::string program_ = "tavlin-cli";
  const bool terminal_;
  std::string status_;
};

// The one console of the process.
Console& TheConsole();

}  // namespace tavlin::cli
