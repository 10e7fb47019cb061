// Reads the input as an enhanced metafile: any input either gives a picture within the size
// limits or a tavlin::Error; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "picture/metafile/emf_reader.h"
#include "picture/picture_size.h"
#include "screen/error.h"

// Not leaks of ours: the caches fontconfig keeps for the whole run, the few bytes
// libemf2svg loses on some conversions, and the font objects that cairo loses when a
// file asks for a font millions of pixels high.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libemf2svg.so\nleak:libcairo.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tavlin::DecodeNotes notes;
    const tavlin::Bitmap picture = tavlin::RenderEmf({data, size}, notes);
    if (picture.empty() || picture.width() > tavlin::kMaxPictureSide || picture.height() > tavlin::kMaxPictureSide)
      std::abort();
  } catch (const tavlin::Error&) {
  }
  return 0;
}
