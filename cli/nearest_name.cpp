#include "cli/nearest_name.h"

#include <algorithm>
#include <vector>

namespace tavlin::cli {

namespace {

// Edits from `a` to `b`, counting a swap of two neighbouring letters as one.
size_t EditDistance(std::string_view a, std::string_view b) {
  const size_t w = b.size() + 1;
  std::vector<size_t> d((a.size() + 1) * w);
  for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t replace = d[(i - 1) * w + j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      size_t best = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) best = std::min(best, d[(i - 2) * w + j - 2] + 1);
      d[i * w + j] = best;
    }
  return d[a.size() * w + b.size()];
}

}  // namespace

std::optional<std::string_view> NearestName(std::string_view typed, std::span<const std::string_view> names) {
  const auto starts = [&](std::string_view name) { return name.starts_with(typed); };
  if (typed.size() >= 2 && std::count_if(names.begin(), names.end(), starts) == 1)
    return *std::find_if(names.begin(), names.end(), starts);
  const size_t allowed = std::max<size_t>(1, typed.size() / 3);
  std::optional<std::string_view> nearest;
  size_t nearestDistance = allowed + 1;
  for (const std::string_view name : names) {
    const size_t distance = EditDistance(typed, name);
    if (distance < nearestDistance) {
      nearest = name;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace tavlin::cli
