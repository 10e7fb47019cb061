#include "picture/fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "picture/fastdib.h"
#include "picture/picture_size.h"
#include "picture/resample.h"
#include "screen/error.h"

namespace tavlin {

namespace {

constexpr int32_t kScreenWidth = 256;
constexpr int32_t kScreenHeight = 192;

}  // namespace

int64_t FittedHeight(int64_t width, int64_t height) {
  const long double exact = static_cast<long double>(height) / (static_cast<long double>(width) / 256.0L);
  // nearbyint rounds in the current mode, which is to nearest, ties to even.
  return static_cast<int64_t>(std::nearbyint(exact));
}

Bitmap FitPicture(const Bitmap& decoded, int depth) {
  const int32_t w = decoded.width(), h = decoded.height();
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    throw Error("Cannot fit a " + size + " picture: pictures wider or higher than " + std::to_string(kMaxPictureSide) +
                " pixels cannot be fitted");
  if (w <= 0 || h <= 0) throw Error("Cannot fit a " + size + " picture: it has no pixels");
  const int64_t fitted = FittedHeight(w, h);
  if (fitted == 0)
    throw Error("Cannot fit a " + size + " picture: at 256 pixels wide it would be less than half a line high");

  // The scaled picture's top edge lies (192 - H) div 2 lines below the
  // screen's (above it when negative); only the rows that land on the screen
  // are computed, so a very narrow, tall picture costs no more than the screen.
  const int32_t height = int32_t(fitted);
  const int32_t top = (kScreenHeight - height) / 2;
  const int32_t firstRow = std::max(0, height - kScreenHeight + top);  // rows count from the bottom
  const int32_t lastRow = std::min(height - 1, height - 1 + top);

  TFastDIB source;
  source.LoadFromBitmap(decoded);
  source.ConvertDepth(depth);
  TFastDIB scaled;
  scaled.Allocate(kScreenWidth, lastRow - firstRow + 1, depth);
  ResampleRowsInto(source, scaled, height, firstRow);

  Bitmap screen(kScreenWidth, kScreenHeight);
  screen.fill(kBlack);
  scaled.DrawTo(screen, 0, top + (height - 1 - lastRow));
  return screen;
}

}  // namespace tavlin
