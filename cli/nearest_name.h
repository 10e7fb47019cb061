#pragma once
// "Did you mean ...": the known name a mistyped one most likely stands for.
#include <optional>
#include <span>
#include <string_view>

namespace tavlin::cli {

// The one name of `names` that starts with `typed` (of two letters or more), else
// the name fewest single-letter edits (insert, delete, replace, swap two
// neighbours) away from it, when that is at most a third of its length (at
// least one edit), the first on a tie. nullopt when none is close.
std::optional<std::string_view> NearestName(std::string_view typed, std::span<const std::string_view> names);

}  // namespace tavlin::cli
