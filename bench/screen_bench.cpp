#include <benchmark/benchmark.h>

#include "picture/pixel_buffer.h"
#include "picture/sample_picture.h"
#include "screen/plane.h"

namespace tavlin {
namespace {

void BM_PackPlane(benchmark::State& state) {
  const Bitmap picture = SamplePicture();
  for (auto _ : state) {
    ScreenBytes list;
    PackPlane(picture, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_PackPlane);

void BM_UnpackPlane(benchmark::State& state) {
  ScreenBytes list;
  PackPlane(SamplePicture(), list);
  Bitmap target(256, 192);
  for (auto _ : state) {
    UnpackPlane(list, target);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UnpackPlane);

void BM_PixelBufferConvertDepth(benchmark::State& state) {
  const Bitmap picture = SamplePicture();
  for (auto _ : state) {
    PixelBuffer buffer;
    buffer.loadFromBitmap(picture);
    buffer.convertDepth(int(state.range(0)));
    benchmark::DoNotOptimize(buffer.bits());
  }
}
BENCHMARK(BM_PixelBufferConvertDepth)->Arg(16)->Arg(24)->Arg(32);

}  // namespace
}  // namespace tavlin
