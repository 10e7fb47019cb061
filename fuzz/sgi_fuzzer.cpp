// Reads the input as one of the SGI image files: any input either gives a picture
// within the size limits or a tavlin::Error; anything else is a fault.
#include <cstddef>
#include <cstdint>

#include "picture/sgi_reader.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzPicture([&] { return tavlin::ReadSgi({data, size}); });
}
