#pragma once
// How many pictures a batch can hold in memory at once: what loading and
// converting each is estimated to take, from its header, against the memory the
// machine (and any limit set on the process) leaves free.
#include <cstddef>
#include <string>
#include <vector>

namespace tavlin::cli {

// Free memory: the least of the system's available memory, the memory cgroup's
// room and the address-space and data limits' room. SIZE_MAX when none is known.
size_t AvailableMemory();

// What converting the picture file at `path` is estimated to take at its peak,
// from the size its header gives (or, where that is not in the header, from the
// file's length).
size_t PictureMemoryEstimate(const std::string& path);

// The most of `paths` that may be converted at once, at most `cores`: as many of
// the largest estimate as `available` holds, and always at least one.
int JobsForMemory(const std::vector<std::string>& paths, int cores, size_t available);

}  // namespace tavlin::cli
