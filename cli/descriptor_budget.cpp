#include "cli/descriptor_budget.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>

namespace tavlin::cli {

size_t FreeDescriptors() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  std::error_code ec;
  const std::filesystem::directory_iterator open("/proc/self/fd", ec);
  // The listing holds its own descriptor; without /proc, the standard three are counted.
  const size_t used = ec ? 3 : size_t(std::max<std::ptrdiff_t>(std::distance(open, {}), 1) - 1);
  return limit.rlim_cur > used ? size_t(limit.rlim_cur - used) : 0;
}

int JobsForDescriptors(size_t free) {
  return int(std::clamp<size_t>(free / kDescriptorsPerJob, 1, size_t(std::numeric_limits<int>::max())));
}

}  // namespace tavlin::cli
