#include "cli/framing_options.h"

#include <algorithm>
#include <string>

namespace tavlin::cli {

namespace {

// Far beyond any scaled picture's side (a 32767-pixel picture scaled to 256 wide).
constexpr int kOffsetLimit = 1 << 24;

Framing ParseFraming(const std::string& text) {
  if (text == "width") return Framing::Width;
  if (text == "whole") return Framing::Whole;
  if (text == "fill") return Framing::Fill;
  throw UsageError("unknown framing '" + text + "' (use width, whole or fill)");
}

FillOffset ParseOffset(const std::string& text) {
  if (std::count(text.begin(), text.end(), ',') != 1)
    throw UsageError("--offset takes X,Y: two whole numbers from 0, not '" + text + "'");
  const size_t comma = text.find(',');
  return {ParseInt(text.substr(0, comma), "--offset", 0, kOffsetLimit),
          ParseInt(text.substr(comma + 1), "--offset", 0, kOffsetLimit)};
}

}  // namespace

bool TakeFramingOption(Args& args, FitOptions& options) {
  if (auto v = args.value("--framing")) {
    options.framing = ParseFraming(*v);
  } else if (auto v = args.value("--offset")) {
    options.offset = ParseOffset(*v);
  } else {
    return false;
  }
  return true;
}

void CheckFraming(const FitOptions& options) {
  if (options.offset && options.framing != Framing::Fill) throw UsageError("--offset goes with --framing fill");
}

}  // namespace tavlin::cli
