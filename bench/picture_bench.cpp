// Loading and fitting a picture: the whole load of a 1024x768 JPEG (target
// under 20 ms), and the resampling alone at each depth.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "picture/pixel_buffer.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/resample.h"
#include "tests/support/photo_jpeg.h"

namespace tavlin {
namespace {

// A 1024x768 photo-like JPEG, written once for the whole run.
const std::string& LargeJpeg() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "tavlin-bench-1024x768.jpg").string();
    test::WritePhotoJpeg(p, 1024, 768);
    return p;
  }();
  return path;
}

void BM_LoadAndFitJpeg1024x768(benchmark::State& state) {
  for (auto _ : state) {
    const Bitmap fitted = FitPicture(LoadPicture(LargeJpeg()).picture, int(state.range(0)));
    benchmark::DoNotOptimize(fitted.pixel(0, 0));
  }
}
BENCHMARK(BM_LoadAndFitJpeg1024x768)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_LoadJpeg1024x768(benchmark::State& state) {
  for (auto _ : state) {
    const Bitmap decoded = LoadPicture(LargeJpeg()).picture;
    benchmark::DoNotOptimize(decoded.pixel(0, 0));
  }
}
BENCHMARK(BM_LoadJpeg1024x768)->Unit(benchmark::kMillisecond);

void BM_FitPicture1024x768(benchmark::State& state) {
  const Bitmap decoded = LoadPicture(LargeJpeg()).picture;
  for (auto _ : state) {
    const Bitmap fitted = FitPicture(decoded, int(state.range(0)));
    benchmark::DoNotOptimize(fitted.pixel(0, 0));
  }
}
BENCHMARK(BM_FitPicture1024x768)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_ResampleInto1024x768(benchmark::State& state) {
  const Bitmap bitmap = LoadPicture(LargeJpeg()).picture;
  const int depth = int(state.range(0));
  PixelBuffer source;
  source.loadFromBitmap(bitmap);
  source.convertDepth(depth);
  PixelBuffer dest;
  dest.allocate(256, 192, depth);
  for (auto _ : state) {
    ResampleInto(source, dest);
    benchmark::DoNotOptimize(dest.bits());
  }
}
BENCHMARK(BM_ResampleInto1024x768)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlin
