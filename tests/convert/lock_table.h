#pragma once
// The recorded hashes of the whole-output locks, and the line a test prints
// for a conversion, in the form the tables hold, when its hashes do not match.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace tavlin::test {

struct Lock {
  const char* picture;
  const char* mode;
  const char* setting;
  uint64_t bytes, preview;
};

// nullptr when no lock was recorded for these.
inline const Lock* FindLock(std::span<const Lock> locks, const std::string& picture, const std::string& mode,
                            const std::string& setting) {
  for (const Lock& lock : locks)
    if (picture == lock.picture && mode == lock.mode && setting == lock.setting) return &lock;
  return nullptr;
}

inline std::string LockLine(const std::string& picture, const std::string& mode, const std::string& setting,
                            uint64_t bytes, uint64_t preview) {
  char line[200];
  std::snprintf(line, sizeof line, "{\"%s\", \"%s\", \"%s\", 0x%016" PRIx64 "u, 0x%016" PRIx64 "u},", picture.c_str(),
                mode.c_str(), setting.c_str(), bytes, preview);
  return line;
}

}  // namespace tavlin::test
