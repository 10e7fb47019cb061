#include "picture/fit.h"

#include <algorithm>
#include <string>

#include "base/extended.h"
#include "picture/pixel_buffer.h"
#include "picture/picture_size.h"
#include "picture/resample.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr int32_t kScreenWidth = 256;
constexpr int32_t kScreenHeight = 192;

// a / (b / scale) in extended precision, rounded to nearest, a half to even.
// b / 192 is inexact, so this precision decides some halves (525x896 is 113
// columns wide, not the 112 of exact arithmetic).
int64_t ScaledSide(int64_t a, int64_t b, int scale) {
  return static_cast<int64_t>(double(nearbyint(extended(a) / (extended(b) / scale))));
}

// The scaled picture's top-left corner for an offset into it, held to where
// the screen stays covered.
int64_t Shifted(int64_t scaled, int32_t screen, std::optional<int32_t> offset) {
  if (scaled <= screen) return (screen - scaled) / 2;
  // Centred, the odd line or column is cut at the far side: (screen - scaled) div 2.
  const int64_t centred = (scaled - screen) / 2;
  return -std::clamp<int64_t>(offset.value_or(int32_t(centred)), 0, scaled - screen);
}

}  // namespace

int64_t FittedHeight(int64_t width, int64_t height) { return ScaledSide(height, width, 256); }

int64_t FittedWidth(int64_t width, int64_t height) { return ScaledSide(width, height, 192); }

Placement PlacePicture(int64_t width, int64_t height, const FitOptions& options) {
  const int64_t tall = FittedHeight(width, height);
  // Whole keeps the picture inside the screen, Fill makes it cover the screen;
  // either way the other side is scaled to 192 lines when 256 columns do not do that.
  const bool byHeight = (options.framing == Framing::Whole && tall > kScreenHeight) ||
                        (options.framing == Framing::Fill && tall < kScreenHeight);
  Placement p;
  p.width = byHeight ? FittedWidth(width, height) : kScreenWidth;
  p.height = byHeight ? kScreenHeight : tall;
  const bool fill = options.framing == Framing::Fill;
  const std::optional<FillOffset> offset = fill ? options.offset : std::nullopt;
  p.left = Shifted(p.width, kScreenWidth, offset ? std::optional(offset->x) : std::nullopt);
  p.top = Shifted(p.height, kScreenHeight, offset ? std::optional(offset->y) : std::nullopt);
  return p;
}

namespace {

std::string SizeText(int64_t w, int64_t h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

FitSource::FitSource(const Bitmap& decoded, int depth) {
  const int32_t w = decoded.width(), h = decoded.height();
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    throw Error("Cannot fit a " + SizeText(w, h) + " picture: pictures wider or higher than " +
                std::to_string(kMaxPictureSide) + " pixels cannot be fitted");
  if (w <= 0 || h <= 0) throw Error("Cannot fit a " + SizeText(w, h) + " picture: it has no pixels");
  source_.loadFromBitmap(decoded, depth);
}

Bitmap FitSource::fit(const FitOptions& options) const {
  const Placement p = PlacePicture(width(), height(), options);
  const std::string size = SizeText(width(), height());
  if (p.height == 0)
    throw Error("Cannot fit a " + size + " picture: at 256 pixels wide it would be less than half a line high");
  if (p.width == 0)
    throw Error("Cannot fit a " + size + " picture: at 192 lines high it would be less than half a pixel wide");

  // Only the part that lands on the screen is computed, so a very long, narrow
  // picture costs no more than the screen. Rows count from the bottom.
  const int64_t firstColumn = std::max<int64_t>(0, -p.left);
  const int64_t endColumn = std::min<int64_t>(p.width, kScreenWidth - p.left);
  const int64_t firstLine = std::max<int64_t>(0, -p.top);  // from the top
  const int64_t endLine = std::min<int64_t>(p.height, kScreenHeight - p.top);

  PixelBuffer scaled;
  scaled.allocate(int32_t(endColumn - firstColumn), int32_t(endLine - firstLine), source_.depth());
  ResampleBandInto(source_, scaled, int32_t(p.width), int32_t(p.height), int32_t(firstColumn),
                   int32_t(p.height - endLine));

  Bitmap screen(kScreenWidth, kScreenHeight);
  screen.fill(kBlack);
  scaled.drawTo(screen, int32_t(p.left + firstColumn), int32_t(p.top + firstLine));
  return screen;
}

Bitmap FitPicture(const Bitmap& decoded, int depth, const FitOptions& options) {
  return FitSource(decoded, depth).fit(options);
}

}  // namespace tavlin
