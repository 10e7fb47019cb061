// Reads the input as one of the Targa files: any input either gives a picture
// within the size limits or a tavlin::Error; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "picture/picture_size.h"
#include "picture/tga_reader.h"
#include "base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const tavlin::Bitmap picture = tavlin::ReadTga({data, size});
    if (picture.empty() || picture.width() > tavlin::kMaxPictureSide || picture.height() > tavlin::kMaxPictureSide)
      std::abort();
  } catch (const tavlin::Error&) {
  }
  return 0;
}
