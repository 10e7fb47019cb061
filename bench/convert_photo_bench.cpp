// Every mode on the two photo-like pictures, as the window and the command
// line convert them (Convert with default options but the thread budget), on
// one thread, on four and on every core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "convert/convert.h"
#include "screen/screen_mode.h"
#include "bench/photos.h"

namespace tavlin {
namespace {

using bench::Photo;

void BM_ConvertPhoto(benchmark::State& state) {
  const ScreenMode mode = ScreenMode(state.range(0));
  const Bitmap& picture = Photo(int(state.range(1)));
  ConvertOptions options;
  options.threads = int(state.range(2));
  for (auto _ : state) benchmark::DoNotOptimize(Convert(mode, picture, options).bytes.data());
  state.SetLabel(bench::PhotoLabel(mode, int(state.range(1)), int(state.range(2))));
}

BENCHMARK(BM_ConvertPhoto)->Apply(bench::PhotoRuns);

}  // namespace
}  // namespace tavlin
