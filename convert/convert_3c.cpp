#include "convert/convert_3c.h"

#include <array>
#include <string>

#include "convert/kept_cell_bytes.h"
#include "convert/two_colour_reduction.h"
#include "convert/worker_pool.h"
#include "picture/pixel_buffer.h"
#include "base/error.h"
#include "screen/layout.h"
#include "screen/plane.h"

namespace tavlin {

namespace {

constexpr int kLastLine = kScreenHeight - 1;
constexpr int kPlanes = 3;

Bitmap BlankPage() {
  Bitmap page(kScreenWidth, kScreenHeight);
  page.fill(kBlack);
  return page;
}

}  // namespace

int Convert3CThreads(int threads) { return PoolThreads(threads, kPlanes); }

ConvertResult Convert3C(const Bitmap& picture, const ConvertOptions& options) {
  RequireScreenPicture(picture, "3-Color");
  ConvertResult result;
  result.preview = BlankPage();

  // The picture is read through a buffer of the display's depth, which at 16
  // bits cuts every channel to 5 bits. The grey pictures, the reduced planes
  // and the preview hold only 0, 255 or channels read from that buffer, values
  // that any further buffer would pass on unchanged, so they are made as
  // bitmaps directly.
  PixelBuffer reading;
  reading.loadFromBitmap(picture);
  reading.convertDepth(options.screenDepth);

  Bitmap read = BlankPage();
  reading.drawTo(read, 0, 0);

  // A kept cell's pixels keep their bits in each plane.
  const KeptCellBytes kept(ScreenMode::ThreeColor, options.keep);
  const auto keptPixels = [&](int plane) -> KeptPixels {
    if (!kept.any()) return {};
    return [&kept, plane](int x, int y) {
      if (!kept.kept(0, y / 8, x / 8)) return -1;
      return int(PixelBit(kept.byte(0, y / 8, x / 8, 8 * plane + y % 8), x));
    };
  };

  // The three planes are reduced side by side: each reads only its channel.
  std::array<Bitmap, kPlanes> planes;  // red, green, blue, reduced to black and white
  WorkerPool pool(Convert3CThreads(options.threads), kPlanes);
  pool.forEach(kPlanes, [&](int, int i) {
    Bitmap grey = BlankPage();
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const ColorRef c = read.pixel(x, y);
        const uint8_t v = i == 0 ? c.red() : i == 1 ? c.green() : c.blue();
        grey.setPixel(x, y, ColorRef::fromRgb(v, v, v));
      }
    planes[size_t(i)] = ReduceToBlackWhite(grey, options.ditherMode, options.progress, keptPixels(i));
  });

  if (options.progress) options.progress->setRange(0, kLastLine);
  for (int y = 0; y < kScreenHeight; ++y) {
    CheckGoOn(options.progress);
    if (options.progress) options.progress->setPosition(y);
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto on = [&](int i) { return uint8_t(planes[size_t(i)].pixel(x, y) != kBlack ? 255 : 0); };
      result.preview.setPixel(x, y, ColorRef::fromRgb(on(0), on(1), on(2)));
    }
  }

  for (const Bitmap& plane : planes) PackPlane(plane, result.bytes);
  if (options.progress) options.progress->setPosition(0);
  return result;
}

}  // namespace tavlin
