#include "convert/fine_work.h"

#include <algorithm>

namespace tavlin::fine {

Geometry GeometryOf(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Normal:
      return {1, 8};
    case ScreenMode::MultiColor:
      return {1, 1};
    case ScreenMode::GigaScreen:
      return {2, 8};
    case ScreenMode::DoubleMultiColor:
      return {2, 1};
    case ScreenMode::ThreeColor:  // dithered pixel by pixel, not in cells
    case ScreenMode::UlaPlus:     // the others have converters of their own only (ConvertFine)
    case ScreenMode::Layer2:
    case ScreenMode::TimexHires:
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2:
      break;
  }
  return {1, 8};
}

const std::vector<std::array<uint8_t, 2>>& FramePairs() {
  static const std::vector<std::array<uint8_t, 2>> pairs = [] {
    std::vector<std::array<uint8_t, 2>> p;
    for (int bright = 0; bright < 2; ++bright)
      for (int ink = 0; ink < 8; ++ink)
        for (int paper = ink; paper < 8; ++paper) p.push_back({uint8_t(ink + 8 * bright), uint8_t(paper + 8 * bright)});
    return p;
  }();
  return pairs;
}

std::vector<Entry> Entries(const Geometry& g, const FineOptions& fine) {
  std::array<Linear, 16> light;
  std::array<Lab, 16> lab;
  for (int i = 0; i < 16; ++i) {
    light[size_t(i)] = ToLinear(fine.palette.colours[size_t(i)]);
    lab[size_t(i)] = FastOklab(light[size_t(i)]);
  }
  std::vector<Entry> entries;
  if (g.frames == 1) {
    for (int i = 0; i < 16; ++i) entries.push_back({light[size_t(i)], lab[size_t(i)], 0, 0});
    return entries;
  }
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) {
      Linear mix;
      if (fine.blend == BlendModel::Light) {
        mix = Scale(Add(light[size_t(a)], light[size_t(b)]), 0.5);
      } else {
        const ColorRef x = fine.palette.colours[size_t(a)], y = fine.palette.colours[size_t(b)];
        const auto half = [](uint8_t p, uint8_t q) { return uint8_t((p + q + 1) / 2); };
        mix = ToLinear(ColorRef::fromRgb(half(x.red(), y.red()), half(x.green(), y.green()), half(x.blue(), y.blue())));
      }
      const double phase = lab[size_t(a)].l - lab[size_t(b)].l;
      entries.push_back({mix, FastOklab(mix), phase * phase, phase});
    }
  return entries;
}

Work WorkOf(const Bitmap& picture) {
  Work w;
  w.target.resize(size_t(kWidth) * kHeight);
  w.error.assign(w.target.size(), Linear{});
  w.shown.assign(w.target.size(), Linear{});
  w.option.assign(w.target.size(), 0);
  w.fixedMask.assign(w.target.size(), 0);
  w.fixedBits.assign(w.target.size(), 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) w.target[size_t(y) * kWidth + size_t(x)] = ToLinear(picture.pixel(x, y));
  return w;
}

Linear Spread(const Settings& s, const Candidate& c) {
  Linear lo{1, 1, 1}, hi{0, 0, 0};
  for (int k = 0; k < OptionCount(s.geometry); ++k) {
    const Linear& l = s.entries[size_t(EntryOf(s.geometry, c, k))].light;
    lo = {std::min(lo.r, l.r), std::min(lo.g, l.g), std::min(lo.b, l.b)};
    hi = {std::max(hi.r, l.r), std::max(hi.g, l.g), std::max(hi.b, l.b)};
  }
  return Sub(hi, lo);
}

}  // namespace tavlin::fine
