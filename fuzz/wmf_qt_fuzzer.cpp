// Hostile WMF files: a clear tavlin::Error or a picture, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/qt/wmf_reader.h"
#include "screen/error.h"

// Not leaks of ours: the caches fontconfig keeps for the whole run, the few bytes
// libemf2svg loses on every conversion, and the font objects that cairo loses when a
// file asks for a font millions of pixels high.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libemf2svg.so\nleak:libcairo.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tavlin::RenderWmf(std::vector<uint8_t>(data, data + size), "fuzz.wmf");
  } catch (const tavlin::Error&) {
  }
  return 0;
}
