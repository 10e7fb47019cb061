#pragma once
// What the photo benchmarks share: the two photo-like pictures, made once, the
// least of a benchmark's runs, and the runs every photo benchmark makes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/least.h"
#include "screen/screen_mode.h"
#include "tests/convert/photo_pictures.h"

namespace tavlin::bench {

// 0 the portrait, 1 the still life.
inline const Bitmap& Photo(int which) {
  static const Bitmap portrait = PortraitPicture();
  static const Bitmap stillLife = StillLifePicture();
  return which == 0 ? portrait : stillLife;
}

// Every mode on both photos at one thread, four and every core, the least of seven runs.
inline void PhotoRuns(benchmark::internal::Benchmark* b) {
  b->ArgNames({"mode", "photo", "threads"})
      ->ArgsProduct({{int(ScreenMode::Normal), int(ScreenMode::MultiColor), int(ScreenMode::GigaScreen),
                      int(ScreenMode::DoubleMultiColor), int(ScreenMode::ThreeColor)},
                     {0, 1},
                     {1, 4, 0}})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(7)
      ->ComputeStatistics("min", Least)
      ->ReportAggregatesOnly(true);
}

// "gs, portrait, 4 threads": what a run of Photo(photo) in `mode` on `threads` (0 every core) shows.
inline std::string PhotoLabel(ScreenMode mode, int photo, int threads) {
  return std::string(ModeInfo(mode).name) + (photo == 0 ? ", portrait, " : ", still life, ") +
         (threads == 0 ? "every core" : std::to_string(threads) + (threads == 1 ? " thread" : " threads"));
}

}  // namespace tavlin::bench
