#pragma once
// What a fuzz target holds true of every input: a broken promise stops the run
// as a crash does, so the fuzzer keeps the input that broke it.
#include <cstdlib>

inline void Check(bool condition) {
  if (!condition) std::abort();
}
