#include <benchmark/benchmark.h>

#include "convert/convert_3c.h"
#include "picture/sample_picture.h"

namespace tavlin {
namespace {

// One whole conversion of the sample picture at 32 bits: argument 0 Nearest,
// 1 Floyd Steinberg, 2 Stucki.
void BM_Convert3C(benchmark::State& state) {
  const Bitmap picture = SamplePicture();
  ConvertOptions options;
  options.ditherMode = DitherMode(state.range(0));
  for (auto _ : state) {
    const ConvertResult result = Convert3C(picture, options);
    benchmark::DoNotOptimize(result.list.Data.data());
  }
}
BENCHMARK(BM_Convert3C)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavlin
