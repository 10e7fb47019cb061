// The fine method in every mode on the two photo-like pictures, as the window's
// Live and the command line run it, on one thread, on four and on every core;
// and the score of a screen, which the view window works out after each one.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "convert/convert.h"
#include "convert/screen_score.h"
#include "screen/screen_mode.h"
#include "bench/photos.h"

namespace tavlin {
namespace {

using bench::Least;
using bench::Photo;

ConvertOptions Fine(int threads) {
  ConvertOptions options;
  options.method = ConvertMethod::Fine;
  options.threads = threads;
  return options;
}

void BM_ConvertFine(benchmark::State& state) {
  const ScreenMode mode = ScreenMode(state.range(0));
  const Bitmap& picture = Photo(int(state.range(1)));
  const int threads = int(state.range(2));
  const ConvertOptions options = Fine(threads);
  for (auto _ : state) benchmark::DoNotOptimize(Convert(mode, picture, options).bytes.data());
  state.SetLabel(bench::PhotoLabel(mode, int(state.range(1)), threads));
}

void BM_ScoreScreen(benchmark::State& state) {
  const ScreenMode mode = ScreenMode(state.range(0));
  const Bitmap& picture = Photo(0);
  const ScreenBytes screen = Convert(mode, picture, Fine(0)).bytes;
  for (auto _ : state)
    benchmark::DoNotOptimize(ScoreScreen(picture, mode, screen, TavlinPalette(), BlendModel::Light).errors.data());
  state.SetLabel(std::string(ModeInfo(mode).name));
}

BENCHMARK(BM_ConvertFine)->Apply(bench::PhotoRuns);

BENCHMARK(BM_ScoreScreen)
    ->ArgNames({"mode"})
    ->Arg(int(ScreenMode::Normal))
    ->Arg(int(ScreenMode::GigaScreen))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Least)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tavlin
