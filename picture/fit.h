#pragma once
// Fitting a decoded picture to the Spectrum's 256x192 screen. By default
// (Framing::Width) it is scaled to 256 pixels width with its proportions kept,
// centred vertically on black, cut at top and bottom when it is taller.
// "Whole" scales it to fit inside the screen, centred, black around; "Fill"
// scales it to cover the screen, and an offset picks the part that shows.
#include <cstdint>
#include <optional>

#include "picture/pixel_buffer.h"
#include "screen/bitmap.h"

namespace tavlin {

enum class Framing { Width, Whole, Fill };

// The top-left corner of the part that shows, in the scaled picture's pixels.
struct FillOffset {
  int32_t x = 0, y = 0;
  bool operator==(const FillOffset&) const = default;
};

struct FitOptions {
  Framing framing = Framing::Width;
  // Fill only; none: centred. Held to the scaled picture.
  std::optional<FillOffset> offset;
};

// h * 256 / w, evaluated as h / (w / 256) in extended precision and rounded
// to the nearest integer, a half to the even neighbour (512x301 gives 150).
int64_t FittedHeight(int64_t width, int64_t height);
// The same for the width at 192 lines high: w / (h / 192).
int64_t FittedWidth(int64_t width, int64_t height);

// Where a w x h picture goes: the size it is scaled to and the screen
// position of its top-left corner (negative where it is cut).
struct Placement {
  int64_t width = 0, height = 0;
  int64_t left = 0, top = 0;
};
Placement PlacePicture(int64_t width, int64_t height, const FitOptions& options);

// A decoded picture in a pixel buffer of `depth` bits (16, 24 or 32), ready to
// be fitted with one framing after another (as dragging the part that a Fill
// shows does) at the cost of the screen only. Throws tavlin::Error when the
// picture is wider or higher than 32767 pixels or has no pixels.
class FitSource {
 public:
  FitSource(const Bitmap& decoded, int depth);
  int32_t width() const { return source_.width(); }
  int32_t height() const { return source_.height(); }
  // The fitted 256x192 picture. Throws tavlin::Error when the scaled picture
  // would be less than a pixel in either direction.
  Bitmap fit(const FitOptions& options) const;

 private:
  PixelBuffer source_;
};

// FitSource(decoded, depth).fit(options).
Bitmap FitPicture(const Bitmap& decoded, int depth, const FitOptions& options = {});

}  // namespace tavlin
