#include "screen/frame_render.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "screen/layout.h"
#include "screen/srgb.h"

namespace tavlin {

namespace {

using Channel = uint8_t (ColorRef::*)() const;
constexpr Channel kChannels[3] = {&ColorRef::red, &ColorRef::green, &ColorRef::blue};

ColorRef FromChannels(const uint8_t (&v)[3]) { return ColorRef::fromRgb(v[0], v[1], v[2]); }

// Two screens shown in turn, level by level.
ColorRef MixLevels(std::span<const ColorRef> colours) {
  uint8_t v[3];
  for (int ch = 0; ch < 3; ++ch) {
    unsigned sum = 0;
    for (const ColorRef c : colours) sum += (c.*kChannels[ch])();
    v[ch] = uint8_t((2 * sum + colours.size()) / (2 * colours.size()));
  }
  return FromChannels(v);
}

ColorRef MixLinear(std::span<const ColorRef> colours) {
  uint8_t v[3];
  for (int ch = 0; ch < 3; ++ch) {
    double sum = 0;
    for (const ColorRef c : colours) sum += SrgbToLinear((c.*kChannels[ch])());
    v[ch] = LinearToSrgb(sum / double(colours.size()));
  }
  return FromChannels(v);
}

// A 3-Color preview lights the channel of each plane whose bit is set.
ColorRef ThreePlanes(std::span<const uint8_t> indices) {
  uint8_t v[3];
  for (int p = 0; p < 3; ++p) v[p] = indices[size_t(p)] == ThreeColorInk(p) ? 255 : 0;
  return FromChannels(v);
}

// Every pixel's colour depends only on its indices in the frames: work out each
// combination once (16, 256 or 4096 of them) and paint from that table.
template <typename Mix>
Bitmap Paint(std::span<const Frame> frames, Mix mix) {
  const size_t n = frames.size();
  std::vector<ColorRef> table(size_t(1) << (4 * n));
  std::vector<uint8_t> indices(n);
  for (size_t key = 0; key < table.size(); ++key) {
    for (size_t f = 0; f < n; ++f) indices[f] = uint8_t((key >> (4 * f)) & 15);
    table[key] = mix(std::span<const uint8_t>(indices));
  }
  const int width = frames[0].width();
  Bitmap out(width, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < width; ++x) {
      size_t key = 0;
      for (size_t f = 0; f < n; ++f) key |= size_t(frames[f].index(x, y) & 15) << (4 * f);
      out.setPixel(x, y, table[key]);
    }
  return out;
}

}  // namespace

std::optional<Rendering> ParseRendering(std::string_view text) {
  if (text == "preview") return Rendering{RenderKind::Preview, 1};
  if (text == "linear") return Rendering{RenderKind::BlendLinear, 1};
  constexpr std::string_view kFrame = "frame:";
  if (!text.starts_with(kFrame)) return std::nullopt;
  text.remove_prefix(kFrame.size());
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || n < 1) return std::nullopt;
  return Rendering{RenderKind::Frame, n};
}

std::string RenderingName(const Rendering& r) {
  switch (r.kind) {
    case RenderKind::Preview:
      return "preview";
    case RenderKind::BlendLinear:
      return "linear";
    case RenderKind::Frame:
      return "frame:" + std::to_string(r.frame);
  }
  return {};
}

Bitmap RenderFrames(ScreenMode mode, std::span<const Frame> frames, const Rendering& rendering,
                    const DisplayPalette& palette) {
  if (frames.empty() || frames.size() > 3) throw std::invalid_argument("RenderFrames: 1 to 3 frames");
  const auto colours = [&palette](std::span<const uint8_t> indices) {
    std::vector<ColorRef> c;
    for (const uint8_t i : indices) c.push_back(palette.colours[i]);
    return c;
  };
  switch (rendering.kind) {
    case RenderKind::Frame: {
      if (rendering.frame < 1 || size_t(rendering.frame) > frames.size())
        throw std::invalid_argument("RenderFrames: no frame " + std::to_string(rendering.frame));
      return Paint(frames.subspan(size_t(rendering.frame - 1), 1),
                   [&](std::span<const uint8_t> i) { return palette.colours[i[0]]; });
    }
    case RenderKind::BlendLinear:
      return Paint(frames, [&](std::span<const uint8_t> i) { return MixLinear(colours(i)); });
    case RenderKind::Preview:
      if (mode == ScreenMode::ThreeColor) return Paint(frames, ThreePlanes);
      return Paint(frames, [&](std::span<const uint8_t> i) { return MixLevels(colours(i)); });
  }
  throw std::invalid_argument("RenderFrames: unknown rendering");
}

}  // namespace tavlin
