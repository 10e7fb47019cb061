#pragma once
// How many processors this program can keep busy: those it may run on (its
// affinity), but no more than its control groups' CPU quota pays for, as in
// a container or a systemd unit with CPUQuota. Every count of threads to run
// at once starts from it.
#include <filesystem>
#include <optional>

namespace tavlin {

int UsableCores();

// The whole processors (rounded up, at least 1) the tightest CPU quota on
// this process's control group and its ancestors allows, cgroup v2 or v1,
// read from the files under `root` ("/" for the system's own:
// proc/self/mountinfo, proc/self/cgroup and the groups' cpu.max or
// cpu.cfs_quota_us and cpu.cfs_period_us); nullopt when no quota applies or
// the files cannot be read.
std::optional<int> CgroupCoreLimit(const std::filesystem::path& root);

}  // namespace tavlin
