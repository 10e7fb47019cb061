#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/least.h"
#include "convert/convert_gs.h"
#include "convert/convert_mcx.h"
#include "picture/sample_picture.h"
#include "tests/convert/pictures.h"

namespace tavlin {
namespace {

const Bitmap& Picture(int which) {
  static const Bitmap sample = SamplePicture();
  static const Bitmap noise = NoisePicture();
  return which == 0 ? sample : noise;
}

ConvertResult GS(const Bitmap& p, const ConvertOptions& o) { return ConvertGS(p, o); }
ConvertResult GSLiteral(const Bitmap& p, const ConvertOptions& o) { return ConvertGS(p, o, PairSearch::Literal); }
ConvertResult MCX(const Bitmap& p, const ConvertOptions& o) { return ConvertMCX(p, o); }
ConvertResult MCXLiteral(const Bitmap& p, const ConvertOptions& o) { return ConvertMCX(p, o, PairSearch::Literal); }

template <ConvertResult (*Converter)(const Bitmap&, const ConvertOptions&)>
void BM_Convert(benchmark::State& state) {
  const Bitmap& picture = Picture(int(state.range(0)));
  ConvertOptions options;
  options.threads = int(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(Converter(picture, options).bytes.data());
  const int threads = int(state.range(1));
  state.SetLabel(std::string(state.range(0) == 0 ? "sample" : "noise") +
                 (threads == 0 ? ", every core" : ", " + std::to_string(threads) + (threads == 1 ? " thread" : " threads")));
}

void Setup(benchmark::internal::Benchmark* b, bool everyCore) {
  b->ArgNames({"picture", "threads"});
  for (int picture : {0, 1}) {
    b->Args({picture, 1});
    if (!everyCore) continue;
    b->Args({picture, 4});
    b->Args({picture, 0});
  }
  b->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(5)
      ->ComputeStatistics("min", bench::Least)
      ->ReportAggregatesOnly(true);
}

// picture: 0 the sample, 1 noise; threads: 1, 4, or 0 for every core.
BENCHMARK(BM_Convert<GSLiteral>)->Name("ConvertGS/literal")->Apply([](auto* b) { Setup(b, false); });
BENCHMARK(BM_Convert<GS>)->Name("ConvertGS/fast")->Apply([](auto* b) { Setup(b, true); });
BENCHMARK(BM_Convert<MCXLiteral>)->Name("ConvertMCX/literal")->Apply([](auto* b) { Setup(b, false); });
BENCHMARK(BM_Convert<MCX>)->Name("ConvertMCX/fast")->Apply([](auto* b) { Setup(b, true); });

}  // namespace
}  // namespace tavlin
