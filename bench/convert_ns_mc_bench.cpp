#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "convert/convert_mc.h"
#include "convert/convert_ns.h"
#include "picture/sample_picture.h"
#include "tests/convert/pictures.h"

namespace tavlin {
namespace {

template <typename Converter>
void Run(benchmark::State& state, Converter convert, const Bitmap& picture, PairSearch method) {
  ConvertOptions options;
  options.threads = int(state.range(0));
  for (auto _ : state) {
    ConvertResult result = convert(picture, options, method);
    benchmark::DoNotOptimize(result.bytes.data());
  }
}

ConvertResult NS(const Bitmap& p, const ConvertOptions& o, PairSearch m) { return ConvertNS(p, o, m); }
ConvertResult MC(const Bitmap& p, const ConvertOptions& o, PairSearch m) { return ConvertMC(p, o, m); }
ConvertResult MC4(const Bitmap& p, const ConvertOptions& o, PairSearch m) { return ConvertMCCells(p, 4, o, m); }

void BM_ConvertNS_Sample(benchmark::State& s) { Run(s, NS, SamplePicture(), PairSearch::Filtered); }
void BM_ConvertNS_Noise(benchmark::State& s) { Run(s, NS, NoisePicture(), PairSearch::Filtered); }
void BM_ConvertNS_Sample_Literal(benchmark::State& s) { Run(s, NS, SamplePicture(), PairSearch::Literal); }
void BM_ConvertMC_Sample(benchmark::State& s) { Run(s, MC, SamplePicture(), PairSearch::Filtered); }
void BM_ConvertMC_Noise(benchmark::State& s) { Run(s, MC, NoisePicture(), PairSearch::Filtered); }
void BM_ConvertMC_Sample_Literal(benchmark::State& s) { Run(s, MC, SamplePicture(), PairSearch::Literal); }
void BM_ConvertMC4_Sample(benchmark::State& s) { Run(s, MC4, SamplePicture(), PairSearch::Filtered); }

// The fastest of several runs as well: on a shared machine it is the figure
// least disturbed by other work.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

#define TAVLIN_CONVERT_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest)

TAVLIN_CONVERT_BENCHMARK(BM_ConvertNS_Sample)->Arg(1)->Arg(2)->Arg(4)->Arg(0);
TAVLIN_CONVERT_BENCHMARK(BM_ConvertNS_Noise)->Arg(1);
TAVLIN_CONVERT_BENCHMARK(BM_ConvertNS_Sample_Literal)->Arg(1);
TAVLIN_CONVERT_BENCHMARK(BM_ConvertMC_Sample)->Arg(1)->Arg(2)->Arg(4)->Arg(0);
TAVLIN_CONVERT_BENCHMARK(BM_ConvertMC_Noise)->Arg(1)->Arg(4);
TAVLIN_CONVERT_BENCHMARK(BM_ConvertMC_Sample_Literal)->Arg(1);
TAVLIN_CONVERT_BENCHMARK(BM_ConvertMC4_Sample)->Arg(1)->Arg(4);

}  // namespace
}  // namespace tavlin
