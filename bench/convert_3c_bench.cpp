#include <benchmark/benchmark.h>

#include "convert/convert_3c.h"
#include "picture/sample_picture.h"

namespace tavlin {
namespace {

// One whole conversion of the sample picture at 32 bits: dither 0 Nearest,
// 1 Floyd Steinberg, 2 Stucki; threads 1, 4, or 0 for every core.
void BM_Convert3C(benchmark::State& state) {
  const Bitmap picture = SamplePicture();
  ConvertOptions options;
  options.ditherMode = DitherMode(state.range(0));
  options.threads = int(state.range(1));
  for (auto _ : state) {
    const ConvertResult result = Convert3C(picture, options);
    benchmark::DoNotOptimize(result.bytes.data());
  }
}
BENCHMARK(BM_Convert3C)
    ->ArgNames({"dither", "threads"})
    ->ArgsProduct({{0, 1, 2}, {1, 4, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavlin
