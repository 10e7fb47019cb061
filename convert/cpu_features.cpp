#include "convert/cpu_features.h"

#include <cstdlib>

namespace tavlin {

bool UseAvx2() {
  static const bool use = [] {
    const char* off = std::getenv("TAVLIN_NO_AVX2");
    if (off && *off) return false;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return bool(__builtin_cpu_supports("avx2"));
#else
    return false;
#endif
  }();
  return use;
}

}  // namespace tavlin
