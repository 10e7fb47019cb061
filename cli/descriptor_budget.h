#pragma once
// How many pictures a batch can have open at once: what each holds of file
// descriptors against what the process's limit leaves.
#include <cstddef>

namespace tavlin::cli {

// The most descriptors one picture holds at once: its file, the metafile
// renderer's two pipes (four ends while it starts), the output being staged and
// its folder, and one for a decoding library of its own.
inline constexpr size_t kDescriptorsPerJob = 8;

// The descriptors the soft limit (RLIMIT_NOFILE) leaves beside those open;
// SIZE_MAX without a limit.
size_t FreeDescriptors();

// The most pictures that `free` descriptors let be converted at once, at least one.
int JobsForDescriptors(size_t free);

}  // namespace tavlin::cli
