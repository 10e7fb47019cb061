#pragma once
// 3-Color under the fine method: every pixel one of the eight corners of full
// red, green and blue, dithered over the whole picture.
#include "convert/convert_options.h"
#include "screen/bitmap.h"

namespace tavlin::fine {

// `picture` is 256x192; reads options.fine, options.progress and options.keep.
ConvertResult ConvertPlanes(const Bitmap& picture, const ConvertOptions& options);

}  // namespace tavlin::fine
