// Loading and fitting a picture: the whole load of a 1024x768 JPEG (target
// under 20 ms), and the resampling alone at each depth.
#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "picture/fastdib.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/resample.h"
#include "picture/sample_picture.h"

namespace tavlin {
namespace {

// The sample picture enlarged smoothly to 1024x768: a photo-like picture.
QImage LargeSample() {
  const Bitmap sample = SamplePicture();
  QImage image(sample.width(), sample.height(), QImage::Format_RGB32);
  for (int y = 0; y < sample.height(); ++y)
    for (int x = 0; x < sample.width(); ++x) {
      const ColorRef c = sample.pixel(x, y);
      image.setPixel(x, y, qRgb(c.red(), c.green(), c.blue()));
    }
  return image.scaled(1024, 768, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The JPEG file, written once for the whole run.
const std::string& LargeJpeg() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "tavlin-bench-1024x768.jpg").string();
    LargeSample().save(QString::fromStdString(p), "jpeg", 90);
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
  TFastDIB source;
  source.LoadFromBitmap(bitmap);
  source.ConvertDepth(depth);
  TFastDIB dest;
  dest.Allocate(256, 192, depth);
  for (auto _ : state) {
    ResampleInto(source, dest);
    benchmark::DoNotOptimize(dest.Bits());
  }
}
BENCHMARK(BM_ResampleInto1024x768)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlin
