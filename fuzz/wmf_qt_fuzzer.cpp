// Reads the input as a Windows metafile: any input either gives a picture within the size
// limits or a tavlin::Error; anything else is a fault. The libraries draw in the renderer
// program (picture/metafile/bounded_render.h), which the build links beside this one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "picture/metafile/wmf_reader.h"
#include "picture/picture_size.h"
#include "base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tavlin::DecodeNotes notes;
    const tavlin::Bitmap picture = tavlin::RenderWmf({data, size}, notes);
    if (picture.empty() || picture.width() > tavlin::kMaxPictureSide || picture.height() > tavlin::kMaxPictureSide)
      std::abort();
  } catch (const tavlin::Error&) {
  }
  return 0;
}
