// Reads the input as a binary Netpbm picture: any input either gives a picture
// within the size limits or a tavlin::Error; anything else is a fault.
#include <cstddef>
#include <cstdint>

#include "picture/pnm_file.h"
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzPicture([&] { return tavlin::ReadPnm({data, size}); });
}
