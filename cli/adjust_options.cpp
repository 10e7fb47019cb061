#include "cli/adjust_options.h"

#include <algorithm>
#include <array>
#include <string>

namespace tavlin::cli {

namespace {

constexpr int kChannelLimit = 128;  // contrast and brightness
constexpr int kPictureLimit = 255;  // saturation and addition

// "R,G,B", each a whole number in -128..128.
std::array<int, 3> ParseChannels(const std::string& text, const char* option) {
  if (std::count(text.begin(), text.end(), ',') != 2)
    throw UsageError(std::string(option) + " takes R,G,B: three whole numbers from " + std::to_string(-kChannelLimit) +
                     " to " + std::to_string(kChannelLimit) + ", not '" + text + "'");
  const size_t first = text.find(','), second = text.find(',', first + 1);
  return {ParseInt(text.substr(0, first), option, -kChannelLimit, kChannelLimit),
          ParseInt(text.substr(first + 1, second - first - 1), option, -kChannelLimit, kChannelLimit),
          ParseInt(text.substr(second + 1), option, -kChannelLimit, kChannelLimit)};
}

}  // namespace

bool TakeAdjustmentOption(Args& args, std::optional<Adjustments>& values) {
  if (auto v = args.value("--contrast")) {
    const auto [r, g, b] = ParseChannels(*v, "--contrast");
    Adjustments& a = values ? *values : values.emplace();
    a.contrastR = r, a.contrastG = g, a.contrastB = b;
  } else if (auto v = args.value("--bright")) {
    const auto [r, g, b] = ParseChannels(*v, "--bright");
    Adjustments& a = values ? *values : values.emplace();
    a.brightR = r, a.brightG = g, a.brightB = b;
  } else if (auto v = args.value("--saturation")) {
    const int saturation = ParseInt(*v, "--saturation", -kPictureLimit, kPictureLimit);
    (values ? *values : values.emplace()).saturation = saturation;
  } else if (auto v = args.value("--addition")) {
    const int addition = ParseInt(*v, "--addition", -kPictureLimit, kPictureLimit);
    (values ? *values : values.emplace()).addition = addition;
  } else {
    return false;
  }
  return true;
}

Bitmap ApplyAdjustmentOptions(const Bitmap& picture, const std::optional<Adjustments>& values, int depth) {
  return values ? AdjustPicture(picture, *values, depth) : picture;
}

}  // namespace tavlin::cli
