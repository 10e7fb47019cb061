// Prints how the fine method scores against the classic one on the two
// photo-like pictures, mode by mode: the mean CIEDE2000 of both at each
// viewing distance and the change, and for the two-frame modes the flicker as
// a share of classic's. What the fine method is steered by (make fine-scores).
#include <cstdio>

#include "convert/convert.h"
#include "convert/screen_score.h"
#include "screen/frame.h"
#include "tests/convert/photo_pictures.h"

int main() {
  using namespace tavlin;
  const Bitmap photos[] = {PortraitPicture(), StillLifePicture()};
  const char* names[] = {"portrait", "still life"};
  const ScreenMode modes[] = {ScreenMode::Normal, ScreenMode::MultiColor, ScreenMode::GigaScreen,
                              ScreenMode::DoubleMultiColor, ScreenMode::ThreeColor};
  std::printf("%-18s %-10s %8s %8s %8s   %8s %8s %8s   %s\n", "mode", "photo", "classic", "fine", "change",
              "classic", "fine", "change", "flicker");
  std::printf("%-18s %-10s %26s   %26s\n", "", "", "sigma 1", "sigma 0.5");
  for (const ScreenMode mode : modes)
    for (int p = 0; p < 2; ++p) {
      ConvertOptions fine;
      fine.method = ConvertMethod::Fine;
      const auto score = [&](const ConvertOptions& options) {
        return ScoreScreen(photos[p], mode, Convert(mode, photos[p], options).bytes, options.fine.palette,
                           options.fine.blend);
      };
      const ScreenScore c = score(ConvertOptions{}), f = score(fine);
      const auto change = [](double from, double to) { return 100 * (to - from) / from; };
      std::printf("%-18s %-10s %8.3f %8.3f %7.1f%%   %8.3f %8.3f %7.1f%%", std::string(ModeInfo(mode).title).c_str(),
                  names[p], c.distances[1].mean, f.distances[1].mean, change(c.distances[1].mean, f.distances[1].mean),
                  c.distances[0].mean, f.distances[0].mean, change(c.distances[0].mean, f.distances[0].mean));
      if (FrameCount(mode) == 2) std::printf("   %5.1f%%", 100 * *f.flicker / *c.flicker);
      std::printf("\n");
    }
}
