/*
 * Checks the two bounds on how many processors the converter counts on: the cgroup quota and the
 * processors the thread may run on. The quota test writes each case as a small file tree in a
 * temporary folder and points CgroupCoreLimit at that root, so the machine's own cgroups play no
 * part. The affinity test works on the real calling thread and has to put its mask back.
 */
#include "convert/usable_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace tavlin {
namespace {

namespace fs = std::filesystem;

// The mount table lines of a cgroup v2 system and of a v1 one with cpu and
// cpuacct mounted together, as the kernel writes them.
constexpr const char* kV2Mount = "30 23 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
// The options at the end of a line name the controllers; the memory line is there so that the
// reader must pick the cpu mount and not just any v1 mount.
constexpr const char* kV1Mount =
    "33 25 0:29 / /sys/fs/cgroup/cpu,cpuacct rw,nosuid shared:12 - cgroup cgroup rw,cpu,cpuacct\n"
    "34 25 0:30 / /sys/fs/cgroup/memory rw,nosuid shared:13 - cgroup cgroup rw,memory\n";

struct Tree {
  std::string mountinfo, cgroup;
  // Paths have no leading slash, since joining an absolute path with / would discard the root.
  std::vector<std::pair<std::string, std::string>> files;  // under the root
  std::optional<int> limit;
};

// The limit is quota / period rounded up: 250000 / 100000 = 2.5 gives 3, and 0.2 gives 1, never 0.
// Among nested groups the smallest wins, here 2 over 8.
TEST(UsableCores, CgroupQuotaReadFromTheProcessGroupAndItsAncestors) {
  const std::vector<std::pair<const char*, Tree>> cases = {
      {"v2 without a quota", {kV2Mount, "0::/user.slice/app\n", {{"sys/fs/cgroup/user.slice/app/cpu.max", "max 100000\n"}}, std::nullopt}},
      {"v2 quota rounded up", {kV2Mount, "0::/app\n", {{"sys/fs/cgroup/app/cpu.max", "250000 100000\n"}}, 3}},
      {"v2 under a whole processor", {kV2Mount, "0::/app\n", {{"sys/fs/cgroup/app/cpu.max", "20000 100000\n"}}, 1}},
      {"v2 tighter on a parent",
       {kV2Mount,
        "0::/a/b\n",
        {{"sys/fs/cgroup/a/b/cpu.max", "800000 100000\n"}, {"sys/fs/cgroup/a/cpu.max", "200000 100000\n"}},
        2}},
      {"v2 garbled", {kV2Mount, "0::/app\n", {{"sys/fs/cgroup/app/cpu.max", "lots 100000\n"}}, std::nullopt}},
      {"v1 quota",
       {kV1Mount,
        "5:memory:/job\n4:cpu,cpuacct:/job\n",
        {{"sys/fs/cgroup/cpu,cpuacct/job/cpu.cfs_quota_us", "150000\n"},
         {"sys/fs/cgroup/cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"}},
        2}},
      {"v1 without a quota",
       {kV1Mount,
        "4:cpu,cpuacct:/job\n",
        {{"sys/fs/cgroup/cpu,cpuacct/job/cpu.cfs_quota_us", "-1\n"},
         {"sys/fs/cgroup/cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"}},
        std::nullopt}},
      {"v1 quota on the memory controller only",
       {kV1Mount,
        "5:memory:/job\n",
        {{"sys/fs/cgroup/memory/job/cpu.cfs_quota_us", "100000\n"},
         {"sys/fs/cgroup/memory/job/cpu.cfs_period_us", "100000\n"}},
        std::nullopt}},
      // In a container the mount shows the container's group at its top.
      {"v1 mount of a group",
       {"40 30 0:29 /docker/c1 /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n",
        "3:cpu:/docker/c1\n",
        {{"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "400000\n"}, {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
        4}},
      {"no mount table", {"", "0::/app\n", {{"sys/fs/cgroup/app/cpu.max", "100000 100000\n"}}, std::nullopt}},
  };
  for (const auto& [name, tree] : cases) {
    SCOPED_TRACE(name);
    // A new folder for each case, so that no quota file is left over from the one before.
    const test::TempFolder root;
    std::vector<std::pair<std::string, std::string>> files = tree.files;
    files.emplace_back("proc/self/mountinfo", tree.mountinfo);
    files.emplace_back("proc/self/cgroup", tree.cgroup);
    for (const auto& [path, text] : files) {
      fs::create_directories((root.path() / path).parent_path());
      // The temporary stream closes at the end of the statement, so the text is on file before
      // CgroupCoreLimit reads it.
      std::ofstream(root.path() / path) << text;
    }
    EXPECT_EQ(CgroupCoreLimit(root.path()), tree.limit);
  }
}

// On a thread held to one processor, the count is one whatever the machine has.
TEST(UsableCores, NoMoreThanTheThreadMayRunOn) {
  cpu_set_t before, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  EXPECT_LE(UsableCores(), CPU_COUNT(&before));
  // Processor 0 may be outside the mask, and asking for one that is not allowed would fail; a mask
  // of 2 and 3 gives 2.
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  // EXPECT, not ASSERT: a failure here must still reach the line that restores the mask, or later
  // tests on this thread would stay on one processor.
  EXPECT_EQ(UsableCores(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}

}  // namespace
}  // namespace tavlin
