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
    const auto start = std::chrono::steady_clock::now();
    struct Report {
      const Timings& t;
      const char* name;
      std::chrono::steady_clock::time_point start;
      ~Report() {
        if (!t.enabled_) return;
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
        std::fprintf(stderr, "%s: %.2f ms\n", name, ms.count());
      }
    } report{*this, name, start};
    return std::forward<F>(work)();
  }

 private:
  bool enabled_;
};

}  // namespace tavlin::cli
