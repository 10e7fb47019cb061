#include "cli/memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "picture/picture_header.h"
#include "picture/picture_size.h"
#include "base/error.h"
#include "base/file_io.h"

namespace tavlin::cli {
namespace {

// A picture's peak while it is loaded and fitted: the decoded picture, a
// decoder's own copy and the fitting's buffer, 4 bytes a pixel each; and what
// the conversion and the program need whatever the picture.
constexpr size_t kBytesPerPixel = 12;
constexpr size_t kBaseBytes = size_t(64) << 20;

// The value after `key` in a "key value [kB]" file such as /proc/meminfo, in bytes.
std::optional<size_t> FieldOf(const std::string& file, const std::string& key, size_t unit) {
  std::ifstream in(file);
  std::string name;
  size_t value = 0;
  while (in >> name >> value) {
    if (name == key) return value * unit;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::nullopt;
}

// The room left under the process's memory cgroup (version 2), if it has a limit.
std::optional<size_t> CgroupRoom() {
  std::ifstream self("/proc/self/cgroup");
  std::string line, path;
  while (std::getline(self, line))
    if (line.starts_with("0::")) path = "/sys/fs/cgroup" + line.substr(3);
  if (path.empty()) return std::nullopt;
  std::ifstream maxFile(path + "/memory.max"), currentFile(path + "/memory.current");
  std::string max;
  size_t current = 0;
  if (!(maxFile >> max) || max == "max" || !(currentFile >> current)) return std::nullopt;
  const size_t limit = std::stoull(max);
  return limit > current ? limit - current : 0;
}

// The room under a soft resource limit, given what the process uses of it.
std::optional<size_t> LimitRoom(int resource, const std::string& usedKey) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  const size_t used = FieldOf("/proc/self/status", usedKey, 1024).value_or(0);
  return limit.rlim_cur > used ? size_t(limit.rlim_cur - used) : 0;
}

}  // namespace

size_t AvailableMemory() {
  size_t room = SIZE_MAX;
  for (const std::optional<size_t> r : {FieldOf("/proc/meminfo", "MemAvailable:", 1024), CgroupRoom(),
                                        LimitRoom(RLIMIT_AS, "VmSize:"), LimitRoom(RLIMIT_DATA, "VmData:")})
    if (r) room = std::min(room, *r);
  return room;
}

size_t PictureMemoryEstimate(const std::string& path) {
  int64_t fileSize = 0;
  std::vector<uint8_t> head;
  try {
    head = ReadFileHead(path, kPictureHeaderBytes, &fileSize);
  } catch (const Error&) {  // the load tells why
    return kBaseBytes;
  }
  const std::filesystem::path name(path);
  const std::string extension = name.has_extension() ? name.extension().string().substr(1) : "";
  const auto size = PictureSizeFromHeader(head, extension);
  const int64_t pixels = size ? size->width * size->height : fileSize;
  return size_t(std::clamp<int64_t>(pixels, 0, kMaxPicturePixels)) * kBytesPerPixel + kBaseBytes;
}

int JobsForMemory(const std::vector<std::string>& paths, int cores, size_t available) {
  size_t largest = 1;
  for (const std::string& path : paths) largest = std::max(largest, PictureMemoryEstimate(path));
  return int(std::clamp<size_t>(available / largest, 1, size_t(std::max(cores, 1))));
}

}  // namespace tavlin::cli
