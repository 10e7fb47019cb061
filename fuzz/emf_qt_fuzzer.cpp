// Hostile EMF files: a clear tavlin::Error or a picture, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/qt/emf_reader.h"
#include "screen/error.h"

// Caches that fontconfig keeps for the whole run are not leaks of ours, nor are the
// few bytes libemf2svg loses on every conversion.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libemf2svg.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tavlin::RenderEmf(std::vector<uint8_t>(data, data + size), "fuzz.emf");
  } catch (const tavlin::Error&) {
  }
  return 0;
}
