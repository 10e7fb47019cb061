// Reads the input as an enhanced metafile: any input either gives a picture within the size
// limits or a tavlin::Error; anything else is a fault. The libraries draw in the renderer
// program (picture/metafile/bounded_render.h), which the build links beside this one.
#include <cstddef>
#include <cstdint>

#include "picture/metafile/emf_reader.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzPicture([&] {
    tavlin::DecodeNotes notes;
    return tavlin::RenderEmf({data, size}, notes);
  });
}
