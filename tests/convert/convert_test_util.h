#pragma once
// Shared checks of the Normal Screen and MultiColor converter tests.
#include <vector>

#include "convert/progress.h"
#include "screen/bitmap.h"

namespace tavlin {

class RecordedProgress : public ConvertProgress {
 public:
  void setPosition(int position) override { positions.push_back(position); }
  std::vector<int> positions;
};

// Whether every pixel shows doubled levels (0, 128 or 254 per channel): a new
// bitmap is white, so a pixel left unset would show 255.
inline bool AllPixelsAreLevels(const Bitmap& preview) {
  auto level = [](int v) { return v == 0 || v == 128 || v == 254; };
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x) {
      const ColorRef c = preview.pixel(x, y);
      if (!level(c.red()) || !level(c.green()) || !level(c.blue())) return false;
    }
  return true;
}

}  // namespace tavlin
