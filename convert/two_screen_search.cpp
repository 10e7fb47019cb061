#include "convert/two_screen_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include <pthread.h>

#include "convert/colour_distance.h"
#include "convert/cpu_features.h"
#include "convert/pair_cost.h"
#include "convert/target_catalogue.h"

namespace tavlin {

namespace baseline {
#define TAVLIN_SEARCH_LANES 4
#include "convert/two_screen_search_body.inc"
#undef TAVLIN_SEARCH_LANES
}  // namespace baseline

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAVLIN_SEARCH_AVX2 1
// GCC takes the target for the whole region; Clang ignores that pragma and
// needs the attribute applied to every function of the region.
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
#define TAVLIN_SEARCH_LANES 8
#include "convert/two_screen_search_body.inc"
#undef TAVLIN_SEARCH_LANES
}  // namespace avx2
#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

namespace {

template <class Metric>
std::unique_ptr<FastPairSearch<Metric>> MakeFastPairSearch() {
#ifdef TAVLIN_SEARCH_AVX2
  if (UseAvx2()) return std::make_unique<avx2::Search<Metric>>();
#endif
  return std::make_unique<baseline::Search<Metric>>();
}

// Each thread's workspace hangs on a thread-specific key, not on a
// thread_local object: the C library registers a thread_local's destructor
// in memory of its own, and ends the program when there is none, where a
// key's destructor is the key's and a workspace that cannot be had is a
// std::bad_alloc like any other.
template <class Metric>
class WorkspaceKey {
 public:
  WorkspaceKey() {
    if (pthread_key_create(&key_, [](void* search) { delete static_cast<FastPairSearch<Metric>*>(search); }) != 0)
      throw std::bad_alloc();
  }

  FastPairSearch<Metric>& get() const {
    if (void* search = pthread_getspecific(key_)) return *static_cast<FastPairSearch<Metric>*>(search);
    std::unique_ptr<FastPairSearch<Metric>> search = MakeFastPairSearch<Metric>();
    if (pthread_setspecific(key_, search.get()) != 0) throw std::bad_alloc();
    return *search.release();
  }

 private:
  pthread_key_t key_{};
};

}  // namespace

template <class Metric>
FastPairSearch<Metric>& ThreadFastPairSearch() {
  // Never destroyed, as the threads that hold workspaces may outlive it.
  static const WorkspaceKey<Metric>* const key = new WorkspaceKey<Metric>;
  return key->get();
}

template FastPairSearch<GigaScreenMetric>& ThreadFastPairSearch();
template FastPairSearch<DoubleMultiColorMetric>& ThreadFastPairSearch();

}  // namespace tavlin
