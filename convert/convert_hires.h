#pragma once
// The Timex hi-res converter: 512x192 pixels in the bright ink the port byte
// names and its complement (kTimexHiresSize bytes, screen/layout.h).
#include "convert/convert_options.h"

namespace tavlin {

// `picture` is 512x192, or 256x192 with each pixel covering two hi-res ones;
// tavlin::Error otherwise. The picture is reduced to each of the four ink and
// complement pairs (black, blue, red and magenta ink) with options.ditherMode;
// the pair whose pixels differ least from the picture's (summed squared
// channel differences) wins, the first on a tie. Asks options.progress whether
// to go on before every line and reports 0 .. 191 over the whole conversion,
// then 0.
ConvertResult ConvertTimexHires(const Bitmap& picture, const ConvertOptions& options = {});

}  // namespace tavlin
