#include <benchmark/benchmark.h>

#include <cstdint>

#include "convert/convert_gs.h"
#include "convert/convert_mcx.h"
#include "picture/sample_picture.h"

namespace tavlin {
namespace {

// Every pixel random: no flat area for the carried pair to win cheaply.
Bitmap Noise() {
  Bitmap picture(256, 192);
  uint32_t state = 12345;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      state = state * 1664525u + 1013904223u;
      picture.setPixel(x, y, ColorRef{state >> 8});
    }
  return picture;
}

const Bitmap& Picture(int which) {
  static const Bitmap sample = SamplePicture();
  static const Bitmap noise = Noise();
  return which == 0 ? sample : noise;
}

template <ConvertResult (*Converter)(const Bitmap&, const ConvertOptions&)>
void BM_Convert(benchmark::State& state) {
  const Bitmap& picture = Picture(int(state.range(0)));
  ConvertOptions options;
  options.threads = int(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(Converter(picture, options).list.Data.data());
  state.SetLabel(std::string(state.range(0) == 0 ? "sample" : "noise") +
                 (state.range(1) == 0 ? ", every core" : ", 1 thread"));
}

// Args: picture (0 sample, 1 noise), threads (1, or 0 for every core).
BENCHMARK(BM_Convert<ConvertGSLiteral>)->Name("ConvertGS/literal")->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<ConvertGS>)
    ->Name("ConvertGS/fast")
    ->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<ConvertMCXLiteral>)->Name("ConvertMCX/literal")->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<ConvertMCX>)
    ->Name("ConvertMCX/fast")
    ->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavlin
