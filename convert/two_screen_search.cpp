#include "convert/two_screen_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include <pthread.h>

#include "convert/colour_distance.h"
#include "convert/cpu_features.h"
#include "convert/pair_cost.h"
#include "convert/target_catalogue.h"

namespace tavlin {

namespace {

#define TAVLIN_VECTOR_BODY "convert/two_screen_search_body.inc"
#include "convert/vector_builds.inc"

// Each thread's workspace hangs on a thread-specific key, not on a
// thread_local object: the C library registers a thread_local's destructor
// in memory of its own, and ends the program when there is none, where a
// key's destructor is the key's and a workspace that cannot be had is a
// std::bad_alloc like any other.
template <class Metric>
class WorkspaceKey {
 public:
  WorkspaceKey() {
    if (pthread_key_create(&key_, [](void* search) { delete static_cast<FilteredPairSearch<Metric>*>(search); }) != 0)
      throw std::bad_alloc();
  }

  FilteredPairSearch<Metric>& get() const {
    if (void* search = pthread_getspecific(key_)) return *static_cast<FilteredPairSearch<Metric>*>(search);
    std::unique_ptr<FilteredPairSearch<Metric>> search = TAVLIN_WIDEST(MakeSearch<Metric>)();
    if (pthread_setspecific(key_, search.get()) != 0) throw std::bad_alloc();
    return *search.release();
  }

 private:
  pthread_key_t key_{};
};

}  // namespace

template <class Metric>
FilteredPairSearch<Metric>& ThreadFilteredPairSearch() {
  // Never destroyed, as the threads that hold workspaces may outlive it.
  static const WorkspaceKey<Metric>* const key = new WorkspaceKey<Metric>;
  return key->get();
}

template FilteredPairSearch<GigaScreenMetric>& ThreadFilteredPairSearch();
template FilteredPairSearch<DoubleMultiColorMetric>& ThreadFilteredPairSearch();

}  // namespace tavlin
