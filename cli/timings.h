#pragma once
// Per-step timings for --timings and --verbose: "load: 3.12 ms" on standard
// error, after the picture's name when several pictures are converted.
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "cli/console.h"

namespace tavlin::cli {

class Timings {
 public:
  explicit Timings(bool enabled, std::string label = {}) : enabled_(enabled), label_(std::move(label)) {}

  bool enabled() const { return enabled_; }
  Timings labelled(const std::string& label) const { return Timings(enabled_, label); }

  template <typename F>
  auto step(const char* name, F&& work) const {
    Report report{*this, name};
    return std::forward<F>(work)();
  }

  // A step with a line only when `work` returns true, saying it did something.
  template <typename F>
  void stepIfDone(const char* name, F&& work) const {
    Report report{*this, name};
    report.shown = std::forward<F>(work)();
  }

 private:
  struct Report {
    const Timings& t;
    const char* name;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool shown = true;
    ~Report() {
      if (!t.enabled_ || !shown) return;
      const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
      char text[64];
      std::snprintf(text, sizeof text, "%s: %.2f ms", name, ms.count());
      TheConsole().line(t.label_.empty() ? text : t.label_ + ": " + text);
    }
  };

  bool enabled_;
  std::string label_;
};

}  // namespace tavlin::cli
