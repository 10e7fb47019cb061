// Every mode on the two photo-like pictures, as the window and the command
// line convert them (Convert with default options but the thread budget), on
// one thread, on four and on every core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "screen/screen_mode.h"
#include "tests/convert/photo_pictures.h"

namespace tavlin {
namespace {

const Bitmap& Photo(int which) {
  static const Bitmap portrait = PortraitPicture();
  static const Bitmap stillLife = StillLifePicture();
  return which == 0 ? portrait : stillLife;
}

void BM_ConvertPhoto(benchmark::State& state) {
  const ScreenMode mode = ScreenMode(state.range(0));
  const Bitmap& picture = Photo(int(state.range(1)));
  ConvertOptions options;
  options.threads = int(state.range(2));
  for (auto _ : state) benchmark::DoNotOptimize(Convert(mode, picture, options).list.Data.data());
  const int threads = int(state.range(2));
  state.SetLabel(std::string(ModeInfo(mode).name) + (state.range(1) == 0 ? ", portrait, " : ", still life, ") +
                 (threads == 0 ? "every core" : std::to_string(threads) + (threads == 1 ? " thread" : " threads")));
}

// The least of several runs: the machine is shared, and only slowdowns vary.
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_ConvertPhoto)
    ->ArgNames({"mode", "photo", "threads"})
    ->ArgsProduct({{int(ScreenMode::Normal), int(ScreenMode::MultiColor), int(ScreenMode::GigaScreen),
                    int(ScreenMode::DoubleMultiColor), int(ScreenMode::ThreeColor)},
                   {0, 1},
                   {1, 4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", Least)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tavlin
