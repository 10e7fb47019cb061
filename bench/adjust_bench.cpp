#include <benchmark/benchmark.h>

#include "picture/adjust_chain.h"
#include "picture/sample_picture.h"

namespace tavlin {
namespace {

// The whole slider handler's work: buffer from the source, the four
// adjustments, drawn back into a new working picture.
void BM_AdjustPicture(benchmark::State& state) {
  const Bitmap source = SamplePicture();
  Adjustments values;
  values.brightR = 10;
  values.contrastG = 20;
  values.saturation = 128;
  values.addition = -5;
  for (auto _ : state) {
    const Bitmap working = AdjustPicture(source, values, int(state.range(0)));
    benchmark::DoNotOptimize(&working);
  }
}
BENCHMARK(BM_AdjustPicture)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavlin
