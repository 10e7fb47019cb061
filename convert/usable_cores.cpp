#include "convert/usable_cores.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace tavlin {

namespace {

namespace fs = std::filesystem;

// Every file read here is a line or a few; a mount table of thousands of
// mounts is under this.
constexpr std::streamsize kMostBytes = 1 << 20;

std::string ReadHead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (!in) return text;
  std::vector<char> buffer(4096);
  while (text.size() < size_t(kMostBytes) && in.read(buffer.data(), std::streamsize(buffer.size())).gcount() > 0)
    text.append(buffer.data(), size_t(in.gcount()));
  return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<int64_t> Number(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The first line of a control group file, its words.
std::vector<std::string> Words(const fs::path& path) {
  const std::string text = ReadHead(path);
  std::istringstream line(text.substr(0, text.find('\n')));
  std::vector<std::string> words;
  for (std::string word; line >> word;) words.push_back(word);
  return words;
}

std::optional<int> CoresFor(std::optional<int64_t> quota, std::optional<int64_t> period) {
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  const int64_t cores = *quota / *period + (*quota % *period != 0);
  return int(std::clamp<int64_t>(cores, 1, std::numeric_limits<int>::max()));
}

// cpu.max: "QUOTA PERIOD", or "max PERIOD" for none.
std::optional<int> V2Limit(const fs::path& group) {
  const std::vector<std::string> words = Words(group / "cpu.max");
  if (words.size() != 2) return std::nullopt;
  return CoresFor(Number(words[0]), Number(words[1]));
}

// cpu.cfs_quota_us is -1 for none.
std::optional<int> V1Limit(const fs::path& group) {
  const std::vector<std::string> quota = Words(group / "cpu.cfs_quota_us");
  const std::vector<std::string> period = Words(group / "cpu.cfs_period_us");
  if (quota.size() != 1 || period.size() != 1) return std::nullopt;
  return CoresFor(Number(quota[0]), Number(period[0]));
}

struct CgroupMount {
  std::string root;   // the group the mount shows at its mount point
  fs::path point;
  bool v2 = false;
};

// The cgroup2 mounts and the cgroup v1 mounts of the cpu controller, from
// /proc/self/mountinfo: "ID PARENT MAJ:MIN ROOT POINT OPTIONS [TAGS...] -
// TYPE SOURCE SUPEROPTIONS".
std::vector<CgroupMount> CpuMounts(const std::string& mountinfo) {
  std::vector<CgroupMount> mounts;
  for (const std::string& line : Split(mountinfo, '\n')) {
    const std::vector<std::string> fields = Split(line, ' ');
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4) continue;
    const std::string& type = dash[1];
    const std::vector<std::string> options = Split(dash[3], ',');
    const bool v1 = type == "cgroup" && std::find(options.begin(), options.end(), "cpu") != options.end();
    if (type == "cgroup2" || v1) mounts.push_back({fields[3], fields[4], type == "cgroup2"});
  }
  return mounts;
}

// Without "." and "..", nor a separator at the end.
fs::path Normal(const fs::path& path) {
  const fs::path normal = path.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

// The group's folder under the mount, when the mount shows it.
std::optional<fs::path> GroupFolder(const fs::path& top, const CgroupMount& mount, const std::string& group) {
  if (mount.root != "/" && group != mount.root && group.rfind(mount.root + "/", 0) != 0) return std::nullopt;
  const std::string below = mount.root == "/" ? group : group.substr(mount.root.size());
  return Normal(top / fs::path(below).relative_path());
}

}  // namespace

std::optional<int> CgroupCoreLimit(const fs::path& root) {
  const std::vector<CgroupMount> mounts = CpuMounts(ReadHead(root / "proc/self/mountinfo"));
  std::optional<int> limit;
  // /proc/self/cgroup: "ID:CONTROLLERS:PATH", "0::PATH" for cgroup v2.
  for (const std::string& line : Split(ReadHead(root / "proc/self/cgroup"), '\n')) {
    const size_t first = line.find(':'), second = line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::vector<std::string> controllers = Split(line.substr(first + 1, second - first - 1), ',');
    const std::string group = line.substr(second + 1);
    const bool v2 = line.compare(0, second + 1, "0::") == 0;
    if (!v2 && std::find(controllers.begin(), controllers.end(), "cpu") == controllers.end()) continue;
    for (const CgroupMount& mount : mounts) {
      if (mount.v2 != v2) continue;
      const fs::path top = Normal(root / mount.point.relative_path());
      const std::optional<fs::path> folder = GroupFolder(top, mount, group);
      if (!folder) continue;
      // A quota on any group above holds for the groups inside it.
      for (fs::path at = *folder;; at = at.parent_path()) {
        const std::optional<int> here = v2 ? V2Limit(at) : V1Limit(at);
        if (here) limit = std::min(limit.value_or(*here), *here);
        if (at == top || at == at.parent_path()) break;
      }
    }
  }
  return limit;
}

int UsableCores() {
  int cores = int(std::max(1u, std::thread::hardware_concurrency()));
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::max(1, CPU_COUNT(&set));
#endif
  return std::min(cores, CgroupCoreLimit("/").value_or(cores));
}

}  // namespace tavlin
