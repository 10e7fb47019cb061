#pragma once
// Per-step timings for --timings: "load: 3.12 ms" on standard error.
#include <chrono>
#include <cstdio>
#include <utility>

namespace tavlin::cli {

class Timings {
 public:
  explicit Timings(bool enabled) : enabled_(enabled) {}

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
      std::fprintf(stderr, "%s: %.2f ms\n", name, ms.count());
    }
  };

  bool enabled_;
};

}  // namespace tavlin::cli
