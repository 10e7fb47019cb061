#pragma once
// What every fuzz target of a picture reader checks: any input either gives a
// picture within the size limits or a tavlin::Error; anything else is a fault.
#include <cstdint>
#include <cstdlib>

#include "picture/picture_size.h"
#include "screen/bitmap.h"
#include "base/error.h"

// Calls `read`, which returns the picture of the input.
template <typename Read>
int FuzzPicture(Read read) {
  try {
    const tavlin::Bitmap picture = read();
    if (picture.empty() || picture.width() > tavlin::kMaxPictureSide || picture.height() > tavlin::kMaxPictureSide ||
        int64_t(picture.width()) * picture.height() > tavlin::kMaxPicturePixels)
      std::abort();
  } catch (const tavlin::Error&) {
  }
  return 0;
}
